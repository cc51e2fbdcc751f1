#pragma once
// The toolkit menu of an object menu's pop-up, as the design and production views show one.

#include <wx/menu.h>
#include <wx/window.h>

#include <memory>

#include "app/workspace/designview/DesignContextMenu.h"

// The objects' marks, then each command's update-UI through the target window's handlers;
// a command nothing handles is disabled.
std::unique_ptr<wxMenu> MakeObjectPopupMenu(const CObjectMenu& popup, wxWindow& target);
