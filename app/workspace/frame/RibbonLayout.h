#pragma once
// What the ribbon shows, as tables: the categories of each work mode with their panels
// and elements, the drop-down menus and the application menu of each mode. The bars
// build the widgets from these; nothing here touches a window.

#include <span>

enum class ERibbonSet { Design, Production, TableEdit, Help };

enum class ERibbonElement {
    Button,     // sends its command
    DropDown,   // opens its menu
    Radio,      // marks come from the command's update-UI
    Check,      // likewise
    Edit,       // a text box that sends its command on Enter and when it loses the focus
    Label,      // text only
    Separator,  // a vertical line between groups of elements
};

enum class EMenuItem {
    Normal,
    Check,   // marked by the command's update-UI (radio groups too)
    Recent,  // the place of the recent-files list
};

struct SRibbonMenuItem {
    const char* label;  // UTF-8
    int id;
    EMenuItem kind = EMenuItem::Normal;
};

struct SRibbonMenu {
    int resource;
    std::span<const SRibbonMenuItem> items;
};

struct SRibbonElement {
    ERibbonElement kind;
    const char* label = "";  // UTF-8, without key tips
    int id = 0;
    int menu = 0;  // drop-down menu resource
    const char* tooltip = nullptr;
    int width = 0;  // edit boxes
    // Built only while the print-mark settings file cannot be read.
    bool unlessPrintFlagFile = false;
};

struct SRibbonPanel {
    const char* label;
    std::span<const SRibbonElement> elements;
};

struct SRibbonCategory {
    const char* label;
    ERibbonSet set;
    std::span<const SRibbonPanel> panels;
};

// The categories in creation order.
std::span<const SRibbonCategory> RibbonCategories();
// The drop-down menu of a resource id; null for an unknown one.
const SRibbonMenu* FindRibbonMenu(int resource);

// The application button's menu of each mode; the exit command stands apart at the end.
std::span<const SRibbonMenuItem> DesignApplicationMenu();
std::span<const SRibbonMenuItem> ProductionApplicationMenu();
