// The design view of the program on the display: the sample's front painted in the real
// window at three zooms and scrolled, against the card drawn on a picture in memory at the
// same scale; an object dragged through the X server, saved and read back; a screenshot.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/BackGround.h"
#include "objects/CardGeometry.h"
#include "objects/StaticImage.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/ProgramFixture.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Serves twice: as the ground under the reference picture and as the colour expected in the window
// outside the card.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Goes through the front list in its stored order and gives the first match, or null when the type
// is absent. The document keeps ownership.
CBaseObject* FirstOfType(CVellinoDoc& doc, BYTE type) {
    for (void* item : *doc.GetFrontObjects())
        if (static_cast<CBaseObject*>(item)->m_byType == type)
            return static_cast<CBaseObject*>(item);
    return nullptr;
}

// Starts the program on its sample document for each test. The view and the canvas are borrowed
// from the running program, so they are fetched after the start and not deleted here.
class DesignViewGuiTest : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        ASSERT_TRUE(StartOnSample());
        // wxWidgets registers just the BMP handler by itself; the other picture formats need this
        // call.
        wxInitAllImageHandlers();
        m_view = m_doc->m_pDesignView;
        ASSERT_NE(m_view, nullptr);
        m_canvas = m_view->GetCanvas();
        Settle();
    }

    // The card alone, drawn on a picture the size of the zoomed card.
    CPixelBuffer CardPicture(CVellinoDoc& doc, int zoom) {
        const CRect card = doc.m_rcCard;
        CFixedView place;
        // The zoom is applied as a difference from 100: a width of 856 gives 856 - 428 = 428 at
        // zoom 50, 856 + 0 at 100 and 856 + 856 = 1712 at 200.
        place.client = CRect(0, 0, card.Width() + ZoomToClient(card.Width(), zoom - 100),
                             card.Height() + ZoomToClient(card.Height(), zoom - 100));
        CImageDC dc(place.client.Width(), place.client.Height());
        // Filled while one logical unit is still one pixel. With the mapping below already set,
        // the same rectangle would cover half the width and height at zoom 50.
        dc.FillSolidRect(place.client, kGrey);
        // GDI ignores window and viewport extents in the fixed mapping modes, so the mode is set
        // first. The extents then turn 100 card units into as many pixels as the zoom says.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(zoom, zoom);
        doc.m_objects.DrawObjects(&dc, &place, card, zoom, CPoint(), FALSE);
        return dc.Pixels();
    }

    // The background as a picture and the emblem with rounded corners: both clip.
    void DressTheFront(CVellinoDoc& doc, CScriptedPromptService& prompts) {
        // Only the top left quarter, 30 by 20 of 60 by 40, has the second colour, so a picture
        // painted shifted or mirrored in the window would not match the reference.
        CPixelBuffer picture(60, 40);
        picture.Fill(RGB(250, 220, 120));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                picture.SetPixel(x, y, RGB(40, 120, 200));
        const std::string path = m_files.File("back.png");
        // The ASSERT macros return from the function they stand in without a value, so this helper
        // has to return void.
        ASSERT_TRUE(EncodePictureFile(picture, PictureFormat::Png, CString::FromUTF8(path)));
        // The answer has to be waiting before OnOpenFile runs, since the scripted service stands
        // in for the file dialog.
        prompts.AnswerFile(CString::FromUTF8(path));
        // The cast relies on the background being the first object of the front list.
        auto* background =
            static_cast<CBackGround*>(CCardObjectStore::At(*doc.GetFrontObjects(), 0));
        ASSERT_EQ(background->OnOpenFile(), 1);
        auto* emblem = static_cast<CStaticImage*>(FirstOfType(doc, CardObjectStaticImage));
        ASSERT_NE(emblem, nullptr);
        emblem->m_bRoundCorner = 1;
    }

    CVellinoView* m_view = nullptr;
    CDesignCanvas* m_canvas = nullptr;
};

TEST_F(DesignViewGuiTest, WindowShowsTheCardAsItIsDrawnInMemory) {
    // A look without a workspace picture: the outside of the card is grey.
    CMainFrame* frame = m_app->GetMainFrame();
    frame->m_nLookId = 4212;
    frame->ApplyLook();
    CScriptedPromptService prompts;
    DressTheFront(*m_doc, prompts);
    // A second document read from the same file and dressed the same way. It is drawn in memory
    // alone, so the window's own document is not touched by the comparison.
    CVellinoDoc reference;
    ASSERT_TRUE(reference.ReadDocumentFile(m_doc->GetFilename()));
    DressTheFront(reference, prompts);
    // The reference picture is drawn without rulers, so they must not appear in the window either.
    m_view->m_bShowRulers = FALSE;

    const struct {
        int zoom;
        wxPoint scroll;  // in scroll steps
    } cases[] = {{50, {0, 0}}, {100, {0, 0}}, {200, {0, 0}}, {200, {9, 4}}};
    for (const auto& c : cases) {
        // The zoom sets the scroll area and the area limits how far the canvas can scroll, so the
        // three calls keep this order.
        m_doc->SetScaleRate(c.zoom);
        UpdateCardScrollSizes(m_view, m_doc);
        m_canvas->Scroll(c.scroll);
        // Scroll bars coming or going resize the client once more: paint until it settles.
        for (int i = 0; i < 10; ++i) {
            m_canvas->InvalidateAll();
            m_canvas->Update();
            Settle();
            // The buffer can still be missing or have the size of an earlier client area. The loop
            // stops once both dimensions agree; if ten rounds do not get there, a wrong width
            // fails the ASSERT further down.
            const CPixelBuffer* painted = m_canvas->Painted();
            if (painted && painted->Width() == m_canvas->GetClientSize().x &&
                painted->Height() == m_canvas->GetClientSize().y)
                break;
        }
        const CPixelBuffer card = CardPicture(reference, c.zoom);
        // What the window's paint put on the screen: its client area, blitted whole.
        ASSERT_NE(m_canvas->Painted(), nullptr);
        const CPixelBuffer& shown = *m_canvas->Painted();
        ASSERT_EQ(shown.Width(), m_canvas->GetClientSize().x);
        // The client position of the card's top left corner, negative once the card is scrolled
        // past the window's edge.
        const CPoint so = GetScrolledCardOrigin(m_view, m_doc);
        int compared = 0, differing = 0, outsideNotGrey = 0;
        std::string first;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x) {
                const COLORREF s = shown.GetPixel(x, y);
                // Turns a window pixel into a pixel of the reference picture: with so.x at -30,
                // window column 0 is card column 30.
                const int cx = x - so.x, cy = y - so.y;
                if (cx < 0 || cy < 0 || cx >= card.Width() || cy >= card.Height()) {
                    // Outlines along the card's edges reach a pen's width past it.
                    const int pen = c.zoom / 20;
                    // The band left out is 2 pixels wide at zoom 50, 5 at 100 and 10 at 200, which
                    // is 5 card units each time. What is painted inside it is not judged.
                    const bool edge = cx >= -pen && cy >= -pen && cx < card.Width() + pen &&
                                      cy < card.Height() + pen;
                    outsideNotGrey += !edge && s != kGrey;
                    continue;
                }
                ++compared;
                // The right side runs only for a pixel that differs, so the counter counts the
                // differences and the first one leaves its position for the failure message.
                if (card.GetPixel(cx, cy) != s && differing++ == 0)
                    first = std::to_string(cx) + "," + std::to_string(cy);
            }
        const std::string which = "zoom " + std::to_string(c.zoom) + " scrolled " +
                                  std::to_string(c.scroll.x) + "," + std::to_string(c.scroll.y);
        // Keeps the next check from passing on an almost empty overlap. The tolerance grows with
        // the overlap: 600000 compared pixels allow 300 to differ.
        EXPECT_GT(compared, 10000) << which;
        // A few hundred pixels of the seal's lettering differ at zoom 200.
        EXPECT_LE(differing, compared / 2000) << which << ", first at card pixel " << first;
        EXPECT_EQ(outsideNotGrey, 0) << which << ": the workspace without a picture is grey";
    }
}

// A card ten metres wide once made the paint ask for gigabytes: only the client area is
// buffered, at every zoom.
TEST_F(DesignViewGuiTest, HugeCardPaintsThroughAClientSizedBuffer) {
    // Set straight on the document. The scroll sizes do not follow until UpdateCardScrollSizes
    // runs in the loop.
    m_doc->m_rcCard = CRect(0, 0, 10000, 10000);
    for (int zoom : {50, 100, 200}) {
        m_doc->SetScaleRate(zoom);
        UpdateCardScrollSizes(m_view, m_doc);
        m_canvas->Scroll(wxPoint(50, 50));
        m_canvas->InvalidateAll();
        m_canvas->Update();
        Settle();
        const wxSize client = m_canvas->GetClientSize();
        ASSERT_NE(m_canvas->Painted(), nullptr) << "zoom " << zoom;
        EXPECT_EQ(m_canvas->Painted()->Width(), client.x) << "zoom " << zoom;
        EXPECT_EQ(m_canvas->Painted()->Height(), client.y) << "zoom " << zoom;
        // The 100 added to the width is scaled with the card, the 100 added to the height is not:
        // zoom 50 gives 5050 by 5100, zoom 200 gives 20200 by 20100.
        EXPECT_EQ(m_view->GetTotalSize(), CSize(10100 * zoom / 100, 10000 * zoom / 100 + 100))
            << "zoom " << zoom;
    }
}

TEST_F(DesignViewGuiTest, ObjectDraggedThroughTheDisplayIsSavedAtItsNewPlace) {
    // At zoom 100 one pixel is one card unit, so the pointer's path in pixels can be compared
    // directly with the object's shift.
    m_doc->SetScaleRate(100);
    UpdateCardScrollSizes(m_view, m_doc);
    m_canvas->Scroll(0, 0);
    m_canvas->Update();
    Settle();
    CBaseObject* seal = FirstOfType(*m_doc, CardObjectStamp);
    ASSERT_NE(seal, nullptr);
    const CRect before = seal->GetRect();
    // The centre lies away from the edges, where a press would resize the object instead of moving
    // it.
    CPoint from = before.CenterPoint();
    CardToClient(&from, m_view, m_doc);
    // The simulator moves the pointer in screen coordinates, while CardToClient gives client ones.
    const wxPoint start = m_canvas->ClientToScreen(wxPoint(from.x, from.y));

    wxUIActionSimulator sim;
    sim.MouseMove(start);
    Settle();
    sim.MouseDown();
    Settle();
    // Four steps of (10, 8) add up to the (40, 32) expected below. Settling after each lets the
    // window handle them as separate moves.
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(start + wxPoint(10 * step, 8 * step));
        Settle();
    }
    sim.MouseUp();
    Settle();
    EXPECT_EQ(seal->GetRect(),
              CRect(before.left + 40, before.top + 32, before.right + 40, before.bottom + 32));
    EXPECT_TRUE(m_doc->IsModified());

    // The shell's redirection creates the file but not its directory. A directory that is already
    // there is no error.
    fs::create_directories(VELLINO_ARTEFACT_DIR);
    const std::string shot = "xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >" +
                             (fs::path(VELLINO_ARTEFACT_DIR) / "design-view.png").string();
    // The status is that of the last command in the pipeline, pnmtopng.
    EXPECT_EQ(std::system(shot.c_str()), 0);

    const CString saved = CString::FromUTF8(m_files.File("moved.qelmap"));
    ASSERT_TRUE(m_doc->SaveDocumentFile(saved));
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(saved));
    CBaseObject* read = FirstOfType(reopened, CardObjectStamp);
    ASSERT_NE(read, nullptr);
    // Read by a document of its own, so the new place must have come through the file.
    EXPECT_EQ(read->GetRect(), seal->GetRect());
}

TEST_F(DesignViewGuiTest, ArrowKeysNudgeTheSelectedObject) {
    CBaseObject* seal = FirstOfType(*m_doc, CardObjectStamp);
    ASSERT_NE(seal, nullptr);
    m_doc->m_objects.SelectOnly(seal);
    m_canvas->SetFocus();
    Settle();
    // Key events go to the focused window. Without focus the object would stay put for a reason
    // that has nothing to do with the code under test.
    if (!m_canvas->HasFocus())
        GTEST_SKIP() << "the display gives no keyboard focus";
    struct Step {
        int key;
        CPoint shift;
    };
    const Step steps[] = {
        {WXK_LEFT, {-1, 0}}, {WXK_UP, {0, -1}}, {WXK_RIGHT, {1, 0}}, {WXK_DOWN, {0, 1}}};
    wxUIActionSimulator sim;
    for (const Step& step : steps) {
        // Taken anew for each key, so one wrong step does not spoil the later checks. The four
        // shifts cancel out and leave the object where it began.
        const CRect before = seal->GetRect();
        sim.Char(step.key);
        Settle();
        CRect expected = before;
        expected.OffsetRect(step.shift.x, step.shift.y);
        EXPECT_EQ(seal->GetRect(), expected) << step.key;
    }
}

// The menu offers what the commands allow: copy and delete for the object, no paste with
// nothing copied, nothing for the signature.
TEST_F(DesignViewGuiTest, RightClickOnAnObjectOpensItsMenuWithWhatItsCommandsAllow) {
    m_doc->SetScaleRate(100);
    UpdateCardScrollSizes(m_view, m_doc);
    Settle();
    CBaseObject* seal = FirstOfType(*m_doc, CardObjectStamp);
    ASSERT_NE(seal, nullptr);
    CPoint at = seal->GetRect().CenterPoint();
    CardToClient(&at, m_view, m_doc);

    std::vector<std::pair<int, bool>> offered;
    // The items are noted while the menu is opening, because the right click does not come back
    // until the menu has closed.
    m_canvas->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        if (wxMenu* menu = e.GetMenu())
            for (wxMenuItem* item : menu->GetMenuItems())
                offered.emplace_back(item->GetId(), item->IsEnabled());
    });
    // The menu runs a loop of its own: a timer closes it from inside.
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { std::system("xdotool key Escape"); });
    // Start repeats by default, so if one Escape arrives before the menu is up, another follows
    // 500 ms later. Stop ends them once the click has been handled.
    closer.Start(500);
    wxUIActionSimulator sim;
    sim.MouseMove(m_canvas->ClientToScreen(wxPoint(at.x, at.y)));
    Settle();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle();
    closer.Stop();

    // The right click has to select the object under the pointer by itself, as nothing in this
    // test selects it. The size is asserted first because the next line reads element 0.
    ASSERT_EQ(m_doc->GetSelection()->GetSize(), 1);
    EXPECT_EQ(CCardObjectStore::At(*m_doc->GetSelection(), 0), seal);
    // Compares the order as well as the states, so an added, missing or moved item fails too.
    EXPECT_EQ(offered, (std::vector<std::pair<int, bool>>{{ID_LOAD_SIGNATURE, false},
                                                          {ID_EDIT_COPY, true},
                                                          {ID_EDIT_PASTE, false},
                                                          {ID_DELETE_SELECTION, true}}));
}

}  // namespace
