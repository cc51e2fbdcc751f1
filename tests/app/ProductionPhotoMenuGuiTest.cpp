// Card production of the sample in the real program: record 7 as the database holds it,
// the photo menu on a right click over the holder's photo, the reader, camera and
// photo-import commands shown but disabled while their work is not there, and the
// saved-query notice marking the document.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/production/CreateCardView.h"
#include "app/res/Resource.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/StaticImage.h"
#include "platform/gdi/ImageDC.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"

namespace fs = std::filesystem;

namespace {

using Offered = std::vector<std::pair<int, bool>>;

class ProductionPhotoMenuGuiTest : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        m_view = StartOnSampleInProduction();
        ASSERT_NE(m_view, nullptr) << "F9 did not enter production";
        m_frame = m_app->GetMainFrame();
    }

    template <class T>
    T* FirstOnSide(BYTE type) const {
        for (void* item : *m_doc->GetCurrentSideObjects())
            if (static_cast<CBaseObject*>(item)->m_byType == type)
                return static_cast<T*>(item);
        return nullptr;
    }
    wxPoint ScreenPointOf(CBaseObject& object) const {
        CPoint at = object.GetRect().CenterPoint();
        CardToClient(&at, m_view, m_doc);
        return m_view->GetCanvas()->ClientToScreen(wxPoint(at.x, at.y));
    }
    // The items of every menu a right click at the point opens, with their enabling; the
    // menu runs a loop of its own, which a timer ends after the screenshot.
    Offered RightClickAt(const wxPoint& screen, const std::string& screenshot = {}) {
        Offered offered;
        CProductionCanvas* canvas = m_view->GetCanvas();
        const auto record = [&offered](wxMenuEvent& e) {
            if (wxMenu* menu = e.GetMenu())
                for (wxMenuItem* item : menu->GetMenuItems())
                    offered.emplace_back(item->GetId(), item->IsEnabled());
        };
        canvas->Bind(wxEVT_MENU_OPEN, record);
        wxTimer closer;
        closer.Bind(wxEVT_TIMER, [&screenshot](wxTimerEvent&) {
            if (!screenshot.empty()) {
                const fs::path folder(VELLINO_ARTEFACT_DIR);
                fs::create_directories(folder);
                RunCommand("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >'" +
                           (folder / screenshot).string() + "' 2>/dev/null");
            }
            std::system("xdotool key Escape");
        });
        closer.StartOnce(800);
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        Settle();
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        Settle();
        Settle();
        closer.Stop();
        canvas->Unbind(wxEVT_MENU_OPEN, record);
        return offered;
    }

    CDynamicText* TextOf(const char* column) const {
        for (void* item : *m_doc->GetCurrentSideObjects()) {
            auto* object = static_cast<CBaseObject*>(item);
            if (object->m_byType == CardObjectDynamicText &&
                static_cast<CDynamicText*>(object)->m_strFieldName == U8(column))
                return static_cast<CDynamicText*>(object);
        }
        return nullptr;
    }

    CMainFrame* m_frame = nullptr;
    CCreateCardView* m_view = nullptr;
};

// The holder of record 7 as the database file holds it (read with Debian's sqlite3), against
// what the objects show: the texts, the photo's picture, and the photo's own drawing of it
// in the window.
TEST_F(ProductionPhotoMenuGuiTest, SteppingToRecord7ShowsThatHoldersNameNumberAndPhoto) {
    wxRibbonButtonBar* bar = FindRibbonButtonBar(m_frame->GetRibbonBar(), ID_RECORD_NEXT);
    ASSERT_TRUE(bar && bar->IsShownOnScreen());
    wxUIActionSimulator sim;
    for (int i = 0; i < 6; ++i) {
        sim.MouseMove(RibbonButtonCentre(bar, ID_RECORD_NEXT));
        Settle();
        sim.MouseClick();
        Settle();
    }
    ASSERT_EQ(m_view->GetCurrentRecordIndex(), 6);
    const struct { const char* column; } texts[] = {{"姓名"}, {"编号"}};
    for (const auto& t : texts) {
        CDynamicText* text = TextOf(t.column);
        ASSERT_NE(text, nullptr) << t.column;
        EXPECT_EQ(text->m_strText.utf8_string() + "\n",
                  Sqlite(std::string("select ") + t.column + " from 员工 where ID = 7"))
            << t.column;
    }

    auto* photo = FirstOnSide<CDynamicImage>(CardObjectDynamicImage);
    ASSERT_NE(photo, nullptr);
    const std::string stored = m_files.File("holder7.jpg");
    Sqlite("select writefile('" + stored + "', 照片) from 员工 where ID = 7");
    CImageOper holder;
    ASSERT_TRUE(holder.LoadFromFile(CString::FromUTF8(stored), FALSE, nullptr));
    ASSERT_NE(photo->GetCurrentImage(), nullptr);
    EXPECT_EQ(photo->GetCurrentImage()->m_image.Fingerprint(), holder.Fingerprint())
        << "the photo is not record 7's";

    // The window against the photo drawn by itself, over the middle of its upper half, which
    // nothing covers and the rounded corners leave whole.
    CProductionCanvas* canvas = m_view->GetCanvas();
    m_view->InvalidateAll();
    canvas->Update();
    Settle();
    const CPixelBuffer* shown = canvas->Painted();
    ASSERT_NE(shown, nullptr);
    CImageDC alone(shown->Width(), shown->Height());
    const int zoom = m_doc->GetScaleRate();
    alone.SetMapMode(MM_ANISOTROPIC);
    alone.SetWindowExt(100, 100);
    alone.SetViewportExt(zoom, zoom);
    alone.SetViewportOrg(GetScrolledCardOrigin(m_view, m_doc));
    photo->OnDraw(&alone);
    const CRect rect = photo->GetRect();
    const CRect area(rect.left + rect.Width() * 3 / 10, rect.top + rect.Height() / 10,
                     rect.left + rect.Width() * 7 / 10, rect.top + rect.Height() / 2);
    CPoint from = area.TopLeft(), to = area.BottomRight();
    CardToClient(&from, m_view, m_doc);
    CardToClient(&to, m_view, m_doc);
    int differing = 0;
    ASSERT_GT(to.x - from.x, 10);
    ASSERT_GT(to.y - from.y, 10);
    for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x)
            differing += shown->GetPixel(x, y) != alone.Pixels().GetPixel(x, y);
    EXPECT_EQ(differing, 0) << "of " << (to.x - from.x) * (to.y - from.y) << " pixels";
}

TEST_F(ProductionPhotoMenuGuiTest, RightClickOnThePhotoOffersThePhotoMenuWithItsCommandsDisabled) {
    auto* photo = FirstOnSide<CDynamicImage>(CardObjectDynamicImage);
    auto* name = FirstOnSide<CDynamicText>(CardObjectDynamicText);
    ASSERT_TRUE(photo && name);
    ASSERT_GE(photo->m_nDrawRecord, 0) << "the first record's photo is shown";

    // The picture pop-up of menu 4006 as it stands, without the design view's editing
    // items; every command disabled until it has its work.
    Offered expected;
    for (int id : {ID_IMAGE_LOAD, ID_IMAGE_SAVE_AS, ID_IMAGE_CAPTURE, ID_ENHANCE_TRANSPARENCY,
                   ID_IMAGE_KEEP_RATIO, ID_IMAGE_BRIGHTNESS, ID_IMAGE_RGB, ID_IMAGE_BLACKWHITE,
                   ID_IMAGE_ROTATE_CW, ID_IMAGE_ROTATE_CCW, ID_IMAGE_FLIP_V, ID_IMAGE_FLIP_H,
                   ID_IMAGE_SELECT_AREA, ID_IMAGE_ROUND_CORNERS})
        expected.emplace_back(id, false);
    EXPECT_EQ(RightClickAt(ScreenPointOf(*photo), "production-photo-menu.png"), expected);
    const int photoIndex = CCardObjectStore::IndexOf(*m_doc->GetCurrentSideObjects(), photo);
    EXPECT_EQ(m_view->GetSelectedIndex(), photoIndex);
    ASSERT_EQ(m_doc->GetSelection()->GetSize(), 1);
    EXPECT_EQ(CCardObjectStore::At(*m_doc->GetSelection(), 0), photo);

    // A bound text is selected by the click but has no menu.
    EXPECT_EQ(RightClickAt(ScreenPointOf(*name)), Offered());
    EXPECT_EQ(m_view->GetSelectedIndex(),
              CCardObjectStore::IndexOf(*m_doc->GetCurrentSideObjects(), name));
}

TEST_F(ProductionPhotoMenuGuiTest, ReaderCameraAndPhotoImportAreShownButDisabled) {
    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Settle();
    for (int id : {ID_READ_ID_CARD, ID_READ_CARD_NUMBER, ID_CAMERA}) {
        EXPECT_NE(FindRibbonButtonBar(m_frame->GetRibbonBar(), id), nullptr) << id;
        wxUpdateUIEvent update(id);
        m_frame->ProcessWindowEvent(update);
        EXPECT_FALSE(update.GetEnabled()) << id;
    }
    wxButton* import = m_frame->m_bars.m_wndTaskPane.m_btnImageImport;
    ASSERT_NE(import, nullptr) << "the sample's photo gives the photo import group";
    EXPECT_TRUE(import->IsShown());
    EXPECT_FALSE(import->IsEnabled());
}

// The notice comes from the saved-query dialogs, whose owner is the production window.
TEST_F(ProductionPhotoMenuGuiTest, TheSavedQueriesNoticeLeavesTheDocumentToBeSaved) {
    m_doc->Modify(false);
    m_doc->m_savedQueries.Add(CString::FromUTF8("在职*SELECT * FROM 员工 WHERE 部门 = '人事部'"));
    wxCommandEvent notice(WM_SAVEDSQL_CHANGED);
    EXPECT_TRUE(m_view->GetCanvas()->ProcessWindowEvent(notice));
    EXPECT_TRUE(m_doc->IsModified()) << "closing would not offer to save the new query";
}

}  // namespace
