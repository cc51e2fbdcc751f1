#pragma once
// The photo menu of card production: the picture pop-up of the object menu, offered on a
// right click over the selected photo while it shows a loaded record.

#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

class IObjectMenu;

// side: the current side's objects; selected: the view's selected index (-1 none);
// recordShown: some source has records or a new record is pending. Null when no menu is
// offered.
IObjectMenu* PhotoMenuFor(const CPtrArray& side, int selected, BOOL recordShown, IObjectMenu& menu);
