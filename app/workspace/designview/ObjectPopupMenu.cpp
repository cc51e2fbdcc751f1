/*
 * Builds the menu in item order, asking the target window for the state of each command through an
 * update-UI event sent on the spot.
 */
#include "app/workspace/designview/ObjectPopupMenu.h"

std::unique_ptr<wxMenu> MakeObjectPopupMenu(const CObjectMenu& popup, wxWindow& target) {
    auto menu = std::make_unique<wxMenu>();
    for (const CObjectMenu::Item& item : popup.Items()) {
        wxMenuItem* entry = item.checkable ? menu->AppendCheckItem(item.id, item.text)
                                           : menu->Append(item.id, item.text);
        if (item.checkable)
            entry->Check(item.checked);
        wxUpdateUIEvent update(item.id);
        update.SetEventObject(&target);
        const bool handled = target.ProcessWindowEvent(update);
        // The handler's answer overrides the object's own mark.
        if (handled && update.GetSetChecked() && item.checkable)
            entry->Check(update.GetChecked());
        // A handler that sets no enabled state leaves the command enabled, but greyed still wins.
        const bool enabled = handled && (!update.GetSetEnabled() || update.GetEnabled());
        entry->Enable(enabled && !item.greyed);
    }
    return menu;
}
