/*
 * Asks for a folder through the prompt service, and locates a dialog's control by searching its
 * window tree.
 */
#include "common/WindowHelpers.h"

#include <wx/window.h>

#include "platform/ui/PromptService.h"

namespace {

wxWindow* FindChild(wxWindow* parent, int id) {
    for (wxWindow* child : parent->GetChildren()) {
        if (child->GetId() == id)
            return child;
        // Depth first: a match below this child wins over the child's later siblings.
        if (wxWindow* found = FindChild(child, id))
            return found;
    }
    return nullptr;
}

}  // namespace

BOOL SelFolder(CString& out, const CString& title) {
    out.clear();
    CString chosen;
    if (!Prompts().ChooseFolder(title, chosen))
        return TRUE;
    // A confirmed but empty choice is the failure case, unlike cancelling.
    if (chosen.empty())
        return FALSE;
    out = chosen;
    return TRUE;
}

CRect GetCtrlRect(wxWindow* dialog, int controlId) {
    if (!dialog)
        return CRect();
    wxWindow* control = FindChild(dialog, controlId);
    if (!control)
        return CRect();
    const wxRect screen = control->GetScreenRect();
    // Only the corner is converted; the size stays the same.
    const wxPoint topLeft = dialog->ScreenToClient(screen.GetTopLeft());
    return CRect(topLeft.x, topLeft.y, topLeft.x + screen.width, topLeft.y + screen.height);
}
