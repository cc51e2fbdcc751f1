/*
 * Stands in for a real menu, so that tests can read back the flags that code under test set for
 * each command id.
 */
#pragma once
// A context menu of command ids with their check and grey state, holding popups by position.

#include <map>
#include <set>

#include "objects/ObjectMenu.h"

class CFakeMenu : public IObjectMenu {
public:
    explicit CFakeMenu(std::set<UINT> items = {}) : m_items(std::move(items)) {}
    std::map<int, CFakeMenu> popups;
    std::map<UINT, UINT> checks, greys;
    bool clipboardPicture = false;

    IObjectMenu* GetSubMenu(int position) override {
        auto it = popups.find(position);
        return it == popups.end() ? nullptr : &it->second;
    }
    UINT CheckMenuItem(UINT id, UINT flags) override { return Set(checks, id, flags); }
    UINT EnableMenuItem(UINT id, UINT flags) override { return Set(greys, id, flags); }
    BOOL ClipboardHasPicture() const override { return clipboardPicture; }

private:
    UINT Set(std::map<UINT, UINT>& state, UINT id, UINT flags) {
        // An id not given to the constructor is refused with -1, as Windows does for a missing
        // item, and leaves no entry.
        if (!m_items.count(id))
            return static_cast<UINT>(-1);
        // An id that has not been set before starts at 0.
        const UINT old = state[id];
        state[id] = flags;
        return old;
    }
    std::set<UINT> m_items;
};
