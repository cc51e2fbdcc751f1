/*
 * Keeps the object menu as plain data, a root whose pop-ups are found by position, so that objects
 * can set marks in it without a toolkit menu. Load copies the fixed table into that tree, and
 * Build adds the editing commands to the objects' own pop-ups. The marks live in the items and
 * last from one showing to the next, until a later call sets them again. Root and pop-ups hold the
 * same clipboard callback, so the question can be put to either.
 */
#include "app/workspace/designview/DesignContextMenu.h"

#include <iterator>

#include "app/res/Resource.h"
#include "app/workspace/document/CardObjectStore.h"
#include "objects/CardObjectType.h"
#include "objects/DynamicImage.h"
#include "objects/StaticImage.h"

namespace {

struct MenuLine {
    int id;
    const char* text;
    bool checkable;
};

// The position is the key GetSubMenu looks up, not the row's place in the table, so rows may be
// reordered freely.
struct PopupLines {
    int position;
    const char* title;
    std::vector<MenuLine> lines;
};

const MenuLine kPictureLines[] = {
    {ID_IMAGE_LOAD, "调入文件...", false},
    {ID_IMAGE_SAVE_AS, "另存为...", false},
    {ID_IMAGE_CAPTURE, "拍摄...", false},
    {ID_ENHANCE_TRANSPARENCY, "增强透明", false},
    {ID_IMAGE_KEEP_RATIO, "按比例缩放", true},
    {ID_IMAGE_BRIGHTNESS, "亮度和对比度...", false},
    {ID_IMAGE_RGB, "红绿蓝...", false},
    {ID_IMAGE_BLACKWHITE, "黑白化", true},
    {ID_IMAGE_ROTATE_CW, "顺时针90度", false},
    {ID_IMAGE_ROTATE_CCW, "逆时针90度", false},
    {ID_IMAGE_FLIP_V, "上下翻转", false},
    {ID_IMAGE_FLIP_H, "左右翻转", false},
    {ID_IMAGE_SELECT_AREA, "选择图像区域", false},
    {ID_IMAGE_ROUND_CORNERS, "圆角效果", true},
};

// A row without lines still matters: it makes GetSubMenu return a menu instead of null. Build then
// fills the empty rows that belong to objects, while pop-up 1 stays empty.
std::vector<PopupLines> MenuTable() {
    const std::vector<MenuLine> shape = {{ID_SHAPE_OUTLINE_WIDTH, "轮廓粗细...", false}};
    const std::vector<MenuLine> line = {{ID_LINE_PROPERTIES, "设置...", false}};
    const std::vector<MenuLine> text = {{ID_OBJ_TEXT, "文本...", false}};
    return {
        {0,
         "集合操作",
         {{int(ID_ALIGN_CARD_HCENTRE), "版面水平中心", false},
          {int(ID_ALIGN_CARD_VCENTRE), "版面垂直中心", false},
          {int(ID_ALIGN_COLOUR), "颜色", false},
          {int(ID_ALIGN_FONT), "字体", false}}},
        {1, "输入(&I)", {}},
        {CardObjectStaticText, "", text},
        {CardObjectDynamicText, "", {{ID_DYNTEXT_POSITION, "位置间距..", false}}},
        {CardObjectStaticImage, "静态图像", {std::begin(kPictureLines), std::end(kPictureLines)}},
        {CardObjectDynamicImage,
         "",
         {{ID_DYNIMAGE_FIELD, "图像字段..", false},
          {ID_DYNIMAGE_LOOK, "外观设置..", false},
          {ID_IMAGE_KEEP_RATIO, "按比例缩放", true},
          {ID_IMAGE_ROUND_CORNERS, "圆角效果", true}}},
        {CardObjectStamp, "", {{ID_LOAD_SIGNATURE, "加载签名...", false}}},
        {CardObjectEllipse, "", shape},
        {CardObjectRectangle, "", shape},
        {CardObjectTriangle, "", shape},
        {CardObjectVerticalLine, "", line},
        {CardObjectHorizontalLine, "", line},
        {CardObjectFallingLine, "", line},
        {CardObjectRisingLine, "", line},
        {CardObjectMagnet, "", {{ID_MAGNET_ENCODING, "磁条编码...", false}}},
        {CardObjectStaticBarCode, "", text},
        {CardObjectDynamicBarCode, "", {}},
        {CardObjectAutoNum, "", {}},
    };
}

// The pop-ups of the objects' own positions end with the editing commands; the stripe's
// does not, since it is neither copied nor deleted.
bool TakesEditItems(int position) {
    // Relies on the object type codes lying above positions 0 and 1, which keeps the group and
    // no-object pop-ups free of the editing commands.
    return position >= CardObjectStaticText && position != CardObjectMagnet;
}

}  // namespace

CObjectMenu CObjectMenu::Load(std::function<bool()> clipboard) {
    CObjectMenu menu;
    menu.m_clipboard = clipboard;
    // A position listed twice would not replace the first row: its lines would be appended to the
    // same pop-up and the later title would win.
    for (const PopupLines& popup : MenuTable()) {
        CObjectMenu& sub = menu.m_popups[popup.position];
        sub.m_title = CString::FromUTF8(popup.title);
        sub.m_clipboard = clipboard;
        for (const MenuLine& l : popup.lines)
            sub.m_items.push_back({l.id, CString::FromUTF8(l.text), l.checkable, false, false});
    }
    return menu;
}

CObjectMenu CObjectMenu::Build(std::function<bool()> clipboard) {
    CObjectMenu menu = Load(clipboard);
    for (auto& [position, sub] : menu.m_popups)
        if (TakesEditItems(position))
            for (const MenuLine& l :
                 {MenuLine{ID_EDIT_COPY, "复制", false}, MenuLine{ID_EDIT_PASTE, "粘贴", false},
                  MenuLine{ID_DELETE_SELECTION, "删除", false}})
                sub.m_items.push_back({l.id, CString::FromUTF8(l.text), false, false, false});
    return menu;
}

// The pointer leads into this menu's own map, so it must not outlive the menu. A pop-up has no
// pop-ups itself and answers null here.
IObjectMenu* CObjectMenu::GetSubMenu(int position) {
    auto it = m_popups.find(position);
    return it == m_popups.end() ? nullptr : &it->second;
}

// Looks at this level alone and does not descend, so marks have to be set on the pop-up and not on
// the root.
CObjectMenu::Item* CObjectMenu::Find(UINT id) {
    for (Item& item : m_items)
        if (item.id == static_cast<int>(id))
            return &item;
    return nullptr;
}

// Answers the former mark, or all bits set when the id is not in this pop-up. MF_UNCHECKED is
// zero, so flags without the MF_CHECKED bit clear the mark.
UINT CObjectMenu::CheckMenuItem(UINT id, UINT flags) {
    Item* item = Find(id);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT old = item->checked ? MF_CHECKED : MF_UNCHECKED;
    item->checked = (flags & MF_CHECKED) != 0;
    return old;
}

// Works like CheckMenuItem, with MF_GRAYED as the one bit that counts.
UINT CObjectMenu::EnableMenuItem(UINT id, UINT flags) {
    Item* item = Find(id);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT old = item->greyed ? MF_GRAYED : MF_ENABLED;
    item->greyed = (flags & MF_GRAYED) != 0;
    return old;
}

// The first test matters because calling an empty std::function throws; without a callback the
// answer is no.
BOOL CObjectMenu::ClipboardHasPicture() const {
    return m_clipboard && m_clipboard();
}
