#pragma once
// The rules of the image field binding page without its window: the four ways a dynamic
// image finds its picture, the columns each way offers, the photo table chosen by name,
// and the apply that checks, adds the column when asked and binds the image.

#include <functional>
#include <vector>

#include "app/properties/FieldEntryList.h"
#include "app/properties/PropertyPageProtocol.h"
#include "common/database/TableInfo.h"
#include "platform/core/CString.h"

class CDynamicImage;

class CImageFieldBinding {
public:
    enum EMode { ModeColumn = 0, ModeFullPath = 1, ModeFileName = 2, ModePhotoTable = 3 };
    CImageFieldBinding();

    CPropertyPageProtocol& Protocol() { return m_protocol; }
    // The document's own photo table of that name, which an image may keep for as long
    // as the document lives; set by the host.
    std::function<CTableInfo*(CDynamicImage& image, const CString& name)> m_ownPhotoTable;

    // Sets the page from the object shown; the object is left as it is.
    void LoadFromObject();
    void OnModeChange(int mode);
    void OnTableChange(const CString& name);
    // The field list's text as typed; a change that only shows a picked entry is none.
    void OnFieldText(const CString& text);
    void OnFieldSelected(int index);
    // "确认连接设置" with the controls' values; false when refused (after the message) or
    // the column could not be added.
    bool Apply(const CString& text, int mode, const CString& folder, int format, bool idPhoto);

    static const std::vector<CString>& Formats();
    CString Hint() const;

    CFieldEntryList m_fields{"<新建字段>"};
    std::vector<CString> m_tables;  // the database's tables but the bound one
    CString m_strFolder;
    int m_nMode = ModeColumn;
    int m_nFormat = 0;
    int m_bIdPhoto = 0;
    int m_bSeparate = 1;
    CString m_strPhotoTable;  // the chosen photo table's name; empty for none
    bool m_bTableListEnabled = false;
    bool m_bFolderEnabled = false;

private:
    CDynamicImage* Shown() const;
    bool IsExcel() const;
    // Fills the field list with the columns of the mode's class from the table.
    void FillFields(CTableInfo* table, bool binary);
    void FillForMode();
    // The page's own copy of the photo table's columns, read by name.
    CTableInfo* PhotoColumns();
    bool Validate() const;
    // The column for a new name, with its ADO type; false after the message.
    bool AddColumn(int& adoType);
    void Bind(int adoType);

    CPropertyPageProtocol m_protocol;
    CTableInfo m_photoColumns;
};
