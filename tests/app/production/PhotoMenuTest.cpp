// The photo menu of card production without a display: when a right click offers it, and
// that a loaded photo sets its marks.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/production/PhotoMenu.h"
#include "app/res/Resource.h"
#include "app/workspace/designview/DesignContextMenu.h"
#include "tests/app/production/ProductionFixture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// The tests work on the menu as data: each loads its own menu, asks PhotoMenuFor for the pop-up of
// a selected object, and reads the items by command id.
class PhotoMenuTest : public CProductionTest {
protected:
    // Each call loads a separate menu, so marks set in one never show in another. The caller keeps
    // the menu in a local variable, because the pop-ups taken from it are plain pointers.
    static CObjectMenu Menu() {
        return CObjectMenu::Load([] { return false; });
    }
    // The cast has no run-time check; it holds because the pop-ups passed in come from a menu that
    // Menu() loaded. The popup must not be null, while an id that no item has gives null.
    static const CObjectMenu::Item* Item(const IObjectMenu* popup, int id) {
        const auto& items = static_cast<const CObjectMenu*>(popup)->Items();
        const auto it = std::find_if(items.begin(), items.end(),
                                     [id](const CObjectMenu::Item& item) { return item.id == id; });
        return it == items.end() ? nullptr : &*it;
    }
    // PhotoMenuFor takes the selection as a position on the current side, not as an object, so the
    // tests translate through this.
    int IndexOf(CBaseObject* object) {
        return CCardObjectStore::IndexOf(*m_doc->GetCurrentSideObjects(), object);
    }
};

// The photo menu is menu 4006's picture pop-up as it stands: each command under its own
// label, and none of the editing items the design view adds to its copy.
TEST_F(PhotoMenuTest, ThePicturePopupNamesEachCommandByItsLabel) {
    CObjectMenu menu = Menu();
    const auto* picture = static_cast<const CObjectMenu*>(menu.GetSubMenu(CardObjectStaticImage));
    ASSERT_NE(picture, nullptr);
    const struct {
        int id;
        const char* label;
    } labels[] = {
        {ID_IMAGE_LOAD, "调入文件..."},
        {ID_IMAGE_SAVE_AS, "另存为..."},
        {ID_IMAGE_CAPTURE, "拍摄..."},
        {ID_ENHANCE_TRANSPARENCY, "增强透明"},
        {ID_IMAGE_KEEP_RATIO, "按比例缩放"},
        {ID_IMAGE_BRIGHTNESS, "亮度和对比度..."},
        {ID_IMAGE_RGB, "红绿蓝..."},
        {ID_IMAGE_BLACKWHITE, "黑白化"},
        {ID_IMAGE_ROTATE_CW, "顺时针90度"},
        {ID_IMAGE_ROTATE_CCW, "逆时针90度"},
        {ID_IMAGE_FLIP_V, "上下翻转"},
        {ID_IMAGE_FLIP_H, "左右翻转"},
        {ID_IMAGE_SELECT_AREA, "选择图像区域"},
        {ID_IMAGE_ROUND_CORNERS, "圆角效果"},
    };
    // The sizes are asserted first because the loop indexes both lists with the same i. It also
    // makes an added or a dropped item fail, which comparing the labels alone could miss.
    ASSERT_EQ(picture->Items().size(), std::size(labels));
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        EXPECT_EQ(picture->Items()[i].id, labels[i].id) << i;
        EXPECT_EQ(picture->Items()[i].text, U8(labels[i].label)) << labels[i].id;
    }
}

// Each refused object lacks one condition that the accepted photo meets: the text is no image, the
// unloaded photo has no record set, and the unbound image has an empty column name. No database is
// needed, since setting m_nDrawRecord to 0 by hand stands for a loaded first record.
TEST_F(PhotoMenuTest, OfferedOnlyForTheSelectedPhotoOfAShownRecord) {
    CDynamicText* name = AddText("姓名");
    name->m_nDrawRecord = 0;
    CDynamicImage* photo = AddImage("照片", PhotoStorageColumn);
    photo->m_nDrawRecord = 0;
    CDynamicImage* unloaded = AddImage("照片", PhotoStorageColumn);
    CDynamicImage* unbound = AddImage("", PhotoStorageColumn);
    unbound->m_nDrawRecord = 0;
    const CPtrArray& side = *m_doc->GetCurrentSideObjects();
    CObjectMenu menu = Menu();
    IObjectMenu* picture = menu.GetSubMenu(CardObjectStaticImage);
    ASSERT_NE(picture, nullptr);
    // The photo appears twice and differs only in recordShown, so that flag alone decides between
    // the pop-up and null. Both ends of the index range are tried: -1 for no selection, and
    // GetSize(), one more than the last valid index.
    const struct {
        const char* what;
        int selected;
        BOOL recordShown;
        IObjectMenu* popup;
    } cases[] = {
        {"nothing selected", -1, TRUE, nullptr},
        {"a bound text", IndexOf(name), TRUE, nullptr},
        {"no record and none pending", IndexOf(photo), FALSE, nullptr},
        {"the photo of a shown record", IndexOf(photo), TRUE, picture},
        {"a photo without its record loaded", IndexOf(unloaded), TRUE, nullptr},
        {"an image bound to no column", IndexOf(unbound), TRUE, nullptr},
        {"an index past the side", side.GetSize(), TRUE, nullptr},
    };
    // All cases share one menu, and the pointers are compared, so the accepted case must return
    // the menu's own picture pop-up and not a copy of it.
    for (const auto& c : cases)
        EXPECT_EQ(PhotoMenuFor(side, c.selected, c.recordShown, menu), c.popup) << c.what;
}

TEST_F(PhotoMenuTest, TheRecordsPhotoSetsTheMarksOfThePictureItems) {
    // The row exists but its photo is NULL. This gives an image whose record is loaded and which
    // still has no picture, the state the first half of the test needs.
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 VARCHAR(10), 照片 BLOB)",
                    "INSERT INTO 员工 (姓名, 照片) VALUES ('甲', NULL)"});
    Bind("员工");
    CDynamicImage* photo = AddImage("照片", PhotoStorageColumn);
    // Enter comes after the table, the binding and the image are in place, so that entering
    // production loads the first record into the image. The two assertions below confirm that
    // starting point.
    Enter();
    ASSERT_EQ(photo->m_nDrawRecord, 0);
    ASSERT_EQ(photo->GetCurrentImage(), nullptr);
    const CPtrArray& side = *m_doc->GetCurrentSideObjects();

    CObjectMenu before = Menu();
    const IObjectMenu* empty = PhotoMenuFor(side, IndexOf(photo), TRUE, before);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(Item(empty, ID_IMAGE_KEEP_RATIO)->checked) << "no picture sets no mark";

    photo->LoadImageFile(CString::FromUTF8(WritePicture(m_data, "p.png", RGB(10, 200, 10))));
    ASSERT_NE(photo->GetCurrentImage(), nullptr);
    // A fresh menu, so that the marks read below can come only from this call and not from the one
    // made without a picture.
    CObjectMenu after = Menu();
    const IObjectMenu* loaded = PhotoMenuFor(side, IndexOf(photo), TRUE, after);
    ASSERT_NE(loaded, nullptr);
    // Keep-ratio is the one command here that shows a state, so it alone is checked once a picture
    // is loaded. The other rows prove that the mark does not spread and that these commands are
    // not greyed.
    const struct {
        int id;
        bool checked, greyed;
    } marks[] = {
        {ID_IMAGE_KEEP_RATIO, true, false},
        {ID_IMAGE_SAVE_AS, false, false},
        {ID_IMAGE_BRIGHTNESS, false, false},
        {ID_IMAGE_BLACKWHITE, false, false},
    };
    for (const auto& m : marks) {
        const CObjectMenu::Item* item = Item(loaded, m.id);
        ASSERT_NE(item, nullptr) << m.id;
        EXPECT_EQ(item->checked, m.checked) << m.id;
        EXPECT_EQ(item->greyed, m.greyed) << m.id;
    }
}

}  // namespace
