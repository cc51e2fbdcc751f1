#pragma once
// The object menu (menu 4006) of the design and production views: pop-up 0 for a group of
// objects, pop-up 1 for no object, then one pop-up per type code at the code's position. The
// objects set its check and grey marks; the view turns a pop-up into a toolkit menu when it shows
// one.

#include <functional>
#include <map>
#include <vector>

#include "objects/ObjectMenu.h"
#include "platform/core/CString.h"

class CObjectMenu : public IObjectMenu {
public:
    struct Item {
        int id;
        CString text;
        bool checkable;
        bool checked;
        bool greyed;
    };

    // The menu as it stands, its pop-ups filled by position; clipboard answers whether the
    // clipboard holds a picture when an object asks.
    static CObjectMenu Load(std::function<bool()> clipboard);
    // The design view's menu: the objects' own pop-ups end with the editing commands.
    static CObjectMenu Build(std::function<bool()> clipboard);

    IObjectMenu* GetSubMenu(int position) override;
    UINT CheckMenuItem(UINT id, UINT flags) override;
    UINT EnableMenuItem(UINT id, UINT flags) override;
    BOOL ClipboardHasPicture() const override;

    const std::vector<Item>& Items() const { return m_items; }
    const CString& Title() const { return m_title; }

private:
    Item* Find(UINT id);

    CString m_title;
    std::vector<Item> m_items;
    std::map<int, CObjectMenu> m_popups;
    std::function<bool()> m_clipboard;
};
