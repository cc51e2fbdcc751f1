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
    {AFX_IDS_APP_TITLE, "Plenova"},
};

}  // namespace

CString LoadResString(int id) {
    for (const StringResource& s : kStrings)
        if (s.id == id)
            return wxString::FromUTF8(s.text);
    return CString();
}

CString TemplateStringField(int templateId, int field) {
    const wxArrayString fields = wxSplit(LoadResString(templateId), '\n', '\0');
    return field >= 0 && static_cast<size_t>(field) < fields.size() ? fields[field] : CString();
}
