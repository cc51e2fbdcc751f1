#pragma once
// The rules of the text field binding page without its window: which columns of the
// bound table a dynamic text or barcode may take, the state of the name in the field
// list (an existing column, or a new one to add), the identity-card items, and the apply
// that checks, adds the column when asked and binds the object.

#include <vector>

#include "app/properties/FieldEntryList.h"
#include "app/properties/PropertyPageProtocol.h"
#include "platform/core/CString.h"

struct CommonField;

class CTextFieldPro {
public:
    enum ESource { SourceDatabase = 0, SourceIdCard = 1 };

    // kind: the type code of the objects this instance binds (dynamic text or barcode).
    explicit CTextFieldPro(BYTE kind);

    CPropertyPageProtocol& Protocol() { return m_protocol; }

    // Refills the field and item lists and selects the binding of the object shown.
    void RefreshFieldLists();

    // Control events.
    void OnSourceChange(int source);
    void OnIdItemChange(int item);
    // The field list's text as typed; a change that only shows a picked entry is none.
    void OnFieldText(const CString& text);
    void OnFieldSelected(int index);
    // A common field picked: an existing column of that name is taken as if picked from
    // the list, any other name is a new column.
    void OnCommonField(const CommonField& field);

    // "确认连接设置": text is the field list's text, source and item the two lists'
    // selections. False when refused (after the message) or the column could not be added.
    bool Apply(const CString& text, int source, int idItem);

    // The item length rule; true when the type or the length had to change.
    bool ApplyItemLength(int item);
    CString FieldInfo() const;

    CFieldEntryList m_fields{"<添加字段>"};
    std::vector<CString> m_idItems;
    int m_nLength = 255;
    int m_bVariable = 0;
    int m_nTypeIndex = -1;
    int m_nSource = SourceDatabase;
    int m_nIdItem = -1;
    bool m_bIdItemsEnabled = false;

private:
    CBaseObject* Shown() const { return m_protocol.ShownOfKind(); }
    void TakeColumn(int column);
    // The checks before anything is written, in order; false after the message.
    bool Refused(const CString& name) const;
    // The column for a new name; false after the message.
    bool AddColumn(const CString& name);

    CPropertyPageProtocol m_protocol;
};
