/*
 * Gives the property pages their shared key handling, number check and release of document
 * pointers. The pointers live in the protocol object that each derived page supplies, so Protocol
 * must not be called from this constructor.
 */
#include "app/properties/DialogProEx.h"

#include <wx/textctrl.h>

#include "platform/ui/DataValidation.h"

CDialogProEx::CDialogProEx(wxWindow* parent, int templateId)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_nTemplateId(templateId) {
    Bind(wxEVT_CHAR_HOOK, &CDialogProEx::OnCharHook, this);
}

void CDialogProEx::SetDatabaseContext(CTableInfo* bound, CDBInfo* database, CTableInfo* photos) {
    Protocol().m_pBoundTable = bound;
    Protocol().m_pDBInfo = database;
    Protocol().m_pPhotoTable = photos;
}

void CDialogProEx::ReleaseObject() {
    Protocol().SetObject(nullptr);
    SetDatabaseContext(nullptr, nullptr, nullptr);
}

void CDialogProEx::OnCharHook(wxKeyEvent& event) {
    // Not passed on: a hosting dialog would take Enter for its default button and Esc
    // for cancel.
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            OnOK();
            return;
        case WXK_ESCAPE:
            OnCancel();
            return;
        default:
            event.Skip();
    }
}

bool CDialogProEx::ValidateIntRange(wxTextCtrl* box, int minValue, int maxValue, int& value) {
    // The validator is a local that is never attached to the box, so it has to be told its window.
    // The number is transferred only after Validate has accepted the text.
    CIntRangeValidator validator(&value, minValue, maxValue);
    validator.SetWindow(box);
    return validator.Validate(this) && validator.TransferFromWindow();
}
