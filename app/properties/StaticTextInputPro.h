#pragma once
// The rule of the static text input page without its window: the edit's text goes into
// the first object of the selection, with an undo step only when the text changed.

#include "app/properties/PropertyPageProtocol.h"
#include "platform/core/CString.h"

class CStaticTextInputPro {
public:
    CStaticTextInputPro();

    CPropertyPageProtocol& Protocol() { return m_protocol; }
    // Stores the object; its text for the edit, or false when it is none of the page's.
    bool Load(CBaseObject* object, CString& text);
    // The edit's text changed, by the operator or by loading.
    void SetText(const CString& text);

private:
    CPropertyPageProtocol m_protocol;
};
