/*
 * Keeps the program's strings by id and hands them out whole or, for template strings, one field
 * at a time.
 */
#include "app/res/StringTable.h"

#include <wx/tokenzr.h>

#include "app/res/Resource.h"

namespace {

struct StringResource {
    int id;
    const char* text;  // UTF-8
};

constexpr StringResource kStrings[] = {
    {IDR_MAINFRAME, "Orvantis"},
    {IDR_VellinoTYPE, "\nOrvantis\nOrvantis\n\n\nVellino.Document\nVellino.Document"},
    {ID_INDICATOR_RECORD, "第 N  条记录 共 N  条记录"},
    {ID_INDICATOR_SIZE, "高XXX.XXmm 宽XXX.XXmm"},
    {ID_INDICATOR_POSITION, "X:xxx.xxmm Y:xxx.xxmm"},
    {ID_INDICATOR_COLOR, "颜色 红:XXX  绿:xxx 蓝:xxx"},
    {ID_INDICATOR_SIDE, "正面"},
    {AFX_IDS_APP_TITLE, "Plenova"},
    {AFX_IDS_IDLEMESSAGE, "就绪"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

}  // namespace

// Searches from the top, so the first entry of an id counts; an unknown id gives an empty string.
CString LoadResString(int id) {
    for (const StringResource& s : kStrings)
        if (s.id == id)
            return wxString::FromUTF8(s.text);
    return CString();
}

CString TemplateStringField(int templateId, int field) {
    // The null escape character turns escaping off. Empty fields keep their place: for
    // IDR_VellinoTYPE field 0 is empty and field 1 is "Orvantis".
    const wxArrayString fields = wxSplit(LoadResString(templateId), '\n', '\0');
    return field >= 0 && static_cast<size_t>(field) < fields.size() ? fields[field] : CString();
}
