#pragma once
// Where a command's ribbon button is, for clicking it through the X server.

#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/window.h>

// The ribbon button bar below window holding command id; null when no button sends it.
inline wxRibbonButtonBar* FindRibbonButtonBar(wxWindow* window, int id) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar && bar->GetItemById(id))
            return bar;
        if (wxRibbonButtonBar* found = FindRibbonButtonBar(child, id))
            return found;
    }
    return nullptr;
}

// The ribbon page a control is on.
inline wxRibbonPage* RibbonPageOf(wxWindow* control) {
    for (wxWindow* window = control; window; window = window->GetParent())
        if (auto* page = dynamic_cast<wxRibbonPage*>(window))
            return page;
    return nullptr;
}

// The middle of the button of command id on the screen.
inline wxPoint RibbonButtonCentre(wxRibbonButtonBar* bar, int id) {
    const wxRect rect = bar->GetItemRect(id);
    return bar->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2);
}
