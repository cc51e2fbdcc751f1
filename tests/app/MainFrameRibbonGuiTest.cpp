// The ribbon and status bar of the program's own main frame with a document open, clicked
// and typed at through the X server.
#include <gtest/gtest.h>
#include <wx/ribbon/bar.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"

namespace {

using Labels = std::vector<std::string>;

// Drives the ribbon and status bar of the running main frame with one document open. Real mouse
// clicks and keys go in through the UI simulator, and the outcome is read from the document, the
// ribbon's shown pages and the status panes. StartProgram must succeed first, because the helpers
// use the frame and document pointers it sets. Settle follows each step that changes the window,
// so that later positions and states are read only after the events have been handled.
class MainFrameRibbon : public CProgramFixture {
protected:
    void StartProgram() {
        ASSERT_TRUE(Start());
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        ASSERT_NE(TakeFirstDocument(), nullptr);
        m_frame->Raise();
        Settle();
    }

    // Walks the pages by index, so comparing the result with a list checks the order of the pages
    // as well as their labels.
    Labels ShownPages() const {
        wxRibbonBar* ribbon = m_frame->GetRibbonBar();
        Labels shown;
        for (size_t i = 0; i < ribbon->GetPageCount(); ++i)
            if (ribbon->IsPageShown(i))
                shown.push_back(ribbon->GetPage(static_cast<int>(i))->GetLabel().utf8_string());
        return shown;
    }

    // Opens the ribbon page of the command's button and clicks the button.
    void ClickRibbonButton(int id) {
        // The button may lie on a page that is not open and then has no place on the screen. Its
        // page is therefore made active and the layout settled before the button's centre is
        // worked out for the click.
        wxRibbonButtonBar* bar = FindRibbonButtonBar(m_frame->GetRibbonBar(), id);
        ASSERT_NE(bar, nullptr) << id;
        m_frame->GetRibbonBar()->SetActivePage(RibbonPageOf(bar));
        Settle();
        ASSERT_TRUE(bar->IsShownOnScreen()) << id;
        ClickAt(RibbonButtonCentre(bar, id));
    }

    // The card's objects, the selection and the undo position.
    std::vector<int> CardState() const {
        // Tests index this vector: 0 is the object count, 1 the selection count and 2 the undo
        // position. Comparing whole vectors therefore also catches a changed selection or undo
        // step.
        return {m_doc->GetCurrentSideObjects()->GetSize(), m_doc->GetSelection()->GetSize(),
                m_doc->m_undo.m_nCurrent};
    }

    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameRibbon, RealClicksOnTheNewDatabaseRadiosReachTheDocument) {
    StartProgram();
    struct Case {
        int id;
        int format;
    };
    // The second click has to turn the 2 left by the first into 1, so a click that does nothing
    // cannot pass both rows.
    const Case cases[] = {{ID_NEWDB_ACCESS2007, 2}, {ID_NEWDB_ACCESS2003, 1}};
    for (const Case& c : cases) {
        ClickRibbonButton(c.id);
        EXPECT_EQ(m_doc->m_nNewDbFormat, c.format) << "after clicking " << c.id;
    }
}

const Labels kDesignPages = {"版面设定", "数据连接", "静态元素",
                             "动态元素", "位置调整", "帮助与服务"};
const Labels kProductionPages = {"数据打印", "数据管理", "制卡设置", "帮助与服务"};
const Labels kTableEditPages = {"数据表编辑", "帮助与服务"};

TEST_F(MainFrameRibbon, EachSetShowsItsRibbonPages) {
    StartProgram();
    struct Step {
        const char* name;
        std::function<void(CMainFrameBars&)> enter;
        Labels pages;
    };
    // The steps run in this order in one program, so each one also checks that the pages of the
    // set before it are gone. Production is entered once from design and once from table edit.
    const Step steps[] = {
        {"design at start", [](CMainFrameBars&) {}, kDesignPages},
        {"production", [](CMainFrameBars& bars) { bars.ShowProductionCategories(); },
         kProductionPages},
        {"table edit", [](CMainFrameBars& bars) { bars.ShowTableEditCategories(); },
         kTableEditPages},
        {"production again", [](CMainFrameBars& bars) { bars.ShowProductionCategories(); },
         kProductionPages},
        {"design again", [](CMainFrameBars& bars) { bars.ShowDesignCategories(); }, kDesignPages},
    };
    for (const Step& step : steps) {
        step.enter(m_frame->m_bars);
        Settle();
        EXPECT_EQ(ShownPages(), step.pages) << step.name;
        EXPECT_TRUE(m_frame->GetRibbonBar()->IsShownOnScreen()) << step.name;
    }
}

// The first texts give way to the document's once it is shown: the card's size and the
// side's colour, no position and no record in design.
TEST_F(MainFrameRibbon, StatusBarHasNinePanesFilledByTheDocument) {
    StartProgram();
    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status, m_frame->m_bars.GetStatusBar()) << "the frame's own status bar";
    EXPECT_TRUE(status->IsShownOnScreen());
    const std::vector<std::string> texts = {
        "就绪", "正面", "",    "宽:85.60mm 高:54.00mm", "颜色 红:255  绿:255 蓝:255", "",
        "CAP",  "NUM",  "SCRL"};
    // An assertion that ends the test, because the loop below takes its bound from the status bar
    // and a surplus pane would index past the end of the texts.
    ASSERT_EQ(status->GetFieldsCount(), static_cast<int>(texts.size()));
    for (int i = 0; i < status->GetFieldsCount(); ++i)
        EXPECT_EQ(status->GetStatusText(i).utf8_string(), texts[static_cast<size_t>(i)])
            << "pane " << i;
    // Panes count from 0, so this is the sixth one, which is empty in design; its width is fixed
    // in pixels and not a share of the bar.
    EXPECT_EQ(status->GetStatusWidth(5), 200);
}

// Typed into the ribbon's password edit the object keys stay the edit's; typed with the
// card focused the same keys delete an object and take the deletion back.
TEST_F(MainFrameRibbon, DeleteAndUndoTypedInThePasswordEditChangeNoCardObject) {
    StartProgram();
    for (int i = 0; i < 2; ++i) {
        // The undo step saved after each text gives the later Ctrl+Z a state to return to, the one
        // with both texts.
        ASSERT_NE(m_doc->CreateCardObject(2, nullptr, nullptr), nullptr);
        m_doc->m_undo.SaveState();
    }
    wxTextCtrl* edit = m_frame->m_bars.GetTemplatePasswordEdit();
    ASSERT_NE(edit, nullptr);
    wxWindow* card = m_doc->m_pDesignView->GetFrame();
    ASSERT_NE(card, nullptr);
    const std::vector<int> start = CardState();
    // Delete on the card works on the selection, so with nothing selected the third case would
    // have nothing to remove.
    ASSERT_EQ(start[1], 1) << "the last text is selected";

    struct Case {
        const char* name;
        bool inEdit;
        int key, modifiers;
        int objectsChange;
    };
    // The order counts: the deletion on the card takes one object away, and the Ctrl+Z after it
    // brings that object back, so the changes add up to 0 as the last check expects.
    const Case cases[] = {
        {"Delete in the edit", true, WXK_DELETE, wxMOD_NONE, 0},
        {"Ctrl+Z in the edit", true, 'Z', wxMOD_CONTROL, 0},
        {"Delete on the card", false, WXK_DELETE, wxMOD_NONE, -1},
        {"Ctrl+Z on the card", false, 'Z', wxMOD_CONTROL, 1},
    };
    wxUIActionSimulator keys;
    for (const Case& c : cases) {
        if (c.inEdit) {
            m_frame->GetRibbonBar()->SetActivePage(RibbonPageOf(edit));
            Settle();
            ASSERT_TRUE(edit->IsShownOnScreen()) << c.name;
            ClickAt(edit->GetScreenRect().GetPosition() + edit->GetSize() / 2);
            // The field is filled anew for each case and the caret put before the "k". Delete then
            // removes that one letter and leaves "7q", while after Ctrl+Z the text must still be
            // "k7q".
            edit->ChangeValue("k7q");
            edit->SetInsertionPoint(0);
        } else {
            // Focused without a click, which would drop the selection.
            wxUIActionSimulator().MouseMove(card->GetScreenRect().GetPosition() + wxPoint(4, 4));
            Settle();
            card->SetFocus();
        }
        Settle();
        wxWindow* focused = c.inEdit ? static_cast<wxWindow*>(edit) : card;
        // Simulated keys go to whichever window has the focus, so without it the case would prove
        // nothing and the test is skipped.
        if (wxWindow::FindFocus() != focused)
            GTEST_SKIP() << "the display gives no keyboard focus";
        const std::vector<int> before = CardState();
        keys.Char(c.key, c.modifiers);
        Settle();
        EXPECT_EQ(CardState()[0] - before[0], c.objectsChange) << c.name;
        if (c.inEdit) {
            // In the edit not only the object count but also the selection and the undo position
            // must stay as they were.
            EXPECT_EQ(CardState(), before) << c.name;
            EXPECT_EQ(edit->GetValue(), c.key == WXK_DELETE ? "7q" : "k7q")
                << c.name << " did not reach the edit";
        }
    }
    EXPECT_EQ(CardState()[0], start[0]) << "the card's undo brought the text back";
}

}  // namespace
