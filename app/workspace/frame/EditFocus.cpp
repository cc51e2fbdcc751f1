/*
 * Tells whether a key press belongs to the text being edited or may act as a command. One test
 * looks at the focused window and its parents, the other compares the key with a fixed table; a
 * caller needs both, since Delete means something else outside a text field.
 */
#include "app/workspace/frame/EditFocus.h"

#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace {

struct TextEditingKey {
    int modifiers;
    int key;
};

constexpr TextEditingKey kTextEditingKeys[] = {
    {wxMOD_NONE, WXK_DELETE},  {wxMOD_CONTROL, 'A'},        {wxMOD_CONTROL, 'Z'},
    {wxMOD_ALT, WXK_BACK},     {wxMOD_CONTROL, 'X'},        {wxMOD_SHIFT, WXK_DELETE},
    {wxMOD_CONTROL, 'C'},      {wxMOD_CONTROL, WXK_INSERT}, {wxMOD_CONTROL, 'V'},
    {wxMOD_SHIFT, WXK_INSERT},
};

}  // namespace

bool IsEditableControl(const wxWindow* window) {
    for (const wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent()) {
        // Combo boxes, spin and date editors are text entries too on GTK.
        const auto* entry = dynamic_cast<const wxTextEntry*>(w);
        // A read-only entry does not count, but the search still goes on to its parents.
        if (entry && entry->IsEditable())
            return true;
    }
    return false;
}

bool FocusIsInEditableControl() {
    return IsEditableControl(wxWindow::FindFocus());
}

bool IsTextEditingKey(const wxKeyEvent& event) {
    const int modifiers = event.GetModifiers();
    // Modifiers must match exactly, so Ctrl+Shift+Z is not taken for Ctrl+Z.
    for (const TextEditingKey& k : kTextEditingKeys)
        if (k.key == event.GetKeyCode() && k.modifiers == modifiers)
            return true;
    return false;
}
