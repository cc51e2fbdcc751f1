/*
 * Keeps the ready-made field definitions as a constant table of plain values and turns them into
 * CommonField records on the first call. Later calls return the same vector, so references into it
 * stay valid.
 */
#include "app/database/CommonFields.h"

#include "app/database/FieldTypeIndex.h"

namespace {

struct Row {
    const char* listText;
    const char* name;
    BYTE type;
    int length;
    BYTE variable;
};

// The picker uses a row's position as its index. The list text and the field name may differ, as
// in the row for the photo path.
constexpr Row kRows[] = {
    {"姓名", "姓名", FieldTypeString, 10, 1},      {"性别", "性别", FieldTypeString, 2, 1},
    {"年龄", "年龄", FieldTypeInteger, 3, 0},      {"部门", "部门", FieldTypeString, 20, 1},
    {"卡号", "卡号", FieldTypeString, 20, 1},      {"地址", "地址", FieldTypeString, 71, 1},
    {"生日", "生日", FieldTypeString, 15, 1},      {"照片", "照片", FieldTypeImage, 0, 0},
    {"路径", "照片路径", FieldTypeString, 255, 1}, {"职务", "职务", FieldTypeString, 12, 1},
};

}  // namespace

const std::vector<CommonField>& CommonFields() {
    static const std::vector<CommonField> fields = [] {
        std::vector<CommonField> out;
        for (const Row& r : kRows)
            out.push_back({CString::FromUTF8(r.listText), CString::FromUTF8(r.name), r.type,
                           r.length, r.variable});
        return out;
    }();
    return fields;
}
