#pragma once
// The rules of the table design dialog without its window: the field list and its
// editor, the table name, the column list of CREATE TABLE, and creating or rebuilding
// the table. Messages go through the prompt service.

#include <optional>
#include <vector>

#include "app/database/FieldTypeIndex.h"
#include "platform/core/CString.h"
#include "platform/data/AdoPointers.h"

class CDBInfo;

struct TableFieldItem {
    CString m_strName;
    BYTE m_byType = FieldTypeString;  // a FieldTypeIndex, or kNoFieldType
    int m_nLength = 255;
    BYTE m_byVariable = 1;
    // A column of an existing table whose type has no index is rebuilt as it was declared.
    std::optional<ColumnKind> m_keptKind;
};

// What the field editor shows; type -1 is none.
struct FieldEditorValues {
    CString name;
    int type = -1;
    unsigned length = 255;
    bool variable = true;
};

// The three columns the system keeps in every table it creates.
bool IsReservedColumn(const CString& name);
// The column list of CREATE TABLE, parentheses included: the reserved columns in the
// engine's own forms (none on a workbook), then the fields in list order.
CString BuildColumnList(const CDialect& dialect, int dbKind,
                        const std::vector<TableFieldItem>& fields);
// The message that refuses a table name; empty when the name may be used.
CString TableNameRefusal(const CString& name);
// Whether the type enables the length and variable boxes; none for no type.
std::optional<bool> LengthBoxesEnabled(int type);

class CTableDesign {
public:
    enum class SaveResult { Saved, Exists, NoName, NoType, ZeroLength };
    enum class CreateResult { Created, NameRefused, Failed };

    // Modify mode: the columns of the table; false, after the message, when they cannot
    // be read.
    bool LoadTable();
    FieldEditorValues EntryValues(int i) const;
    // "添加空字段": an empty name, a variable string of 255.
    static FieldEditorValues EmptyValues() { return {CString(), FieldTypeString, 255, true}; }
    // "<<--保存字段".
    SaveResult SaveField(const FieldEditorValues& editor);
    // "删除字段": in modify mode the column is dropped from the table at once.
    bool DeleteField(int i);
    // OK: creates the table (new mode) or rebuilds it (modify mode).
    CreateResult Create();
    CString ColumnList() const;

    int m_nMode = 1;  // 1 new, 0 modify
    CDBInfo* m_pDBInfo = nullptr;
    _ConnectionPtr m_pConnection;
    CString m_strTableName;
    std::vector<TableFieldItem> m_fields;

private:
    int DbKind() const;
    bool Run(const CString& sql);
    void ShowCreateFailure();
    bool CreateTable(const CString& name);
    // False, after the message, when the engine kept another name than the design's.
    bool CheckCreatedColumns();
    CreateResult CreateNew();
    CreateResult Rebuild();
};
