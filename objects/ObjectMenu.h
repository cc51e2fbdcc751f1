#pragma once
// The part of a context menu the objects touch: a popup by position and the check and
// grey state of items by command id. The design view wraps its real menus in it.

#include "platform/core/WinTypes.h"

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_CHECKED = 0x0008;

class IObjectMenu {
public:
    virtual ~IObjectMenu() = default;
    // Null where the position holds no popup.
    virtual IObjectMenu* GetSubMenu(int position) = 0;
    // Both leave an item the menu does not hold alone and then return (UINT)-1.
    virtual UINT CheckMenuItem(UINT id, UINT flags) = 0;
    virtual UINT EnableMenuItem(UINT id, UINT flags) = 0;
    // Whether the clipboard holds a device-independent bitmap: the view that owns the
    // menu owns the clipboard.
    virtual BOOL ClipboardHasPicture() const = 0;
};
