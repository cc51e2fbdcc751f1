// The print controls of card production's ribbon in the real program on a copy of the
// sample, clicked as an operator clicks them: the printed sides, lamination from the
// "打印模式" menu, the positioning and cutting lines, a laminated preview, the print
// buttons on a machine without a printer, and the controls gone again in design.
#include <gtest/gtest.h>
#include <wx/prntbase.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/production/CreateCardView.h"
#include "app/production/printing/CardPrintout.h"
#include "app/production/printing/PrintJob.h"
#include "app/res/Resource.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/BarsFrameFixture.h"
#include "tests/app/PrintPreviewWindows.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"

namespace {

constexpr int kSideButtons[] = {ID_PRINT_FRONT_ONLY, ID_PRINT_BACK_ONLY, ID_PRINT_BOTH_SIDES};
constexpr int kLineButtons[] = {ID_POSITIONING_LINES, ID_CUTTING_LINES};
constexpr int kPrintButtons[] = {ID_PRINT_FRONT_ONLY,  ID_PRINT_BACK_ONLY,    ID_PRINT_BOTH_SIDES,
                                 ID_POSITIONING_LINES, ID_CUTTING_LINES,      ID_PRINT_CURRENT,
                                 ID_PRINT_BATCH,       ID_FILE_PRINT_PREVIEW, ID_PREVIEW_ALL};
const char* const kNoPrinter = "没有安装打印机";

using Marks = std::vector<std::pair<int, bool>>;  // menu items and their check marks

bool SamePixels(const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

int DifferingPixels(const wxImage& a, const wxImage& b) {
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    int differing = 0;
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        differing += !std::equal(a.GetData() + 3 * i, a.GetData() + 3 * i + 3, b.GetData() + 3 * i);
    return differing;
}

class PrintRibbonGuiTest : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        // A CUPS that answers nowhere: no printer, as on these machines, whatever the host has.
        setenv("CUPS_SERVER", m_config.File("no-cups.sock").c_str(), 1);
        ASSERT_TRUE(StartOnSample());
        m_frame = m_app->GetMainFrame();
        m_frame->Raise();
        Settle();
        PressKey(WXK_F9);
        ASSERT_NE(ProductionView(), nullptr) << "F9 did not enter production";
    }
    void TearDown() override {
        CProgramFixture::TearDown();
        unsetenv("CUPS_SERVER");
    }

    // The bar of the button of command id on the ribbon page (the first page holding it when
    // none is named), with its page brought to the front.
    wxRibbonButtonBar* ShowButton(int id, wxWindow* page = nullptr) {
        wxRibbonBar* ribbon = m_frame->GetRibbonBar();
        wxRibbonButtonBar* bar = FindRibbonButtonBar(page ? page : ribbon, id);
        if (!bar)
            return nullptr;
        if (ribbon->GetPage(ribbon->GetActivePage()) != RibbonPageOf(bar)) {
            ribbon->SetActivePage(RibbonPageOf(bar));
            Settle();
        }
        return bar;
    }
    // A real click on the button, then the program's idle-time update of the ribbon's marks,
    // with the pointer moved off so that no button shows the hover look.
    void ClickButton(int id, wxWindow* page = nullptr) {
        wxRibbonButtonBar* bar = ShowButton(id, page);
        ASSERT_TRUE(bar) << id;
        ASSERT_TRUE(bar->IsShownOnScreen()) << id;
        ClickAt(RibbonButtonCentre(bar, id));
        LeaveRibbon();
    }
    void LeaveRibbon() {
        wxUIActionSimulator().MouseMove(
            ProductionView()->GetCanvas()->GetScreenRect().GetBottomRight() - wxPoint(20, 20));
        Settle();
        wxTheApp->ProcessIdle();
        Settle();
    }
    // The button of command id as the X server shows it.
    wxImage Look(int id) {
        wxRibbonButtonBar* bar = ShowButton(id);
        EXPECT_TRUE(bar) << id;
        if (!bar)
            return wxImage();
        bar->Refresh();
        bar->Update();
        Settle();
        const wxRect rect = bar->GetItemRect(id);
        return CBarsFrame::GrabScreen(
            wxRect(bar->ClientToScreen(rect.GetPosition()), rect.GetSize()));
    }

    // Opens the "打印模式" menu with a real click and types keys into it; returns the menu's
    // items with their marks as it opened.
    Marks UsePrintModeMenu(const std::string& keys) {
        Marks marks;
        wxRibbonButtonBar* bar = ShowButton(ID_POSITIONING_LINES);
        EXPECT_TRUE(bar && bar->IsShownOnScreen());
        bar = bar ? FindRibbonButtonBar(bar->GetParent(), ID_DROPDOWN_DATA) : nullptr;
        EXPECT_TRUE(bar) << "no 打印模式 button beside the lines";
        if (!bar)
            return marks;
        wxTimer typist;
        typist.Bind(wxEVT_TIMER,
                    [&keys](wxTimerEvent&) { std::system(("xdotool key " + keys).c_str()); });
        const auto opened = [&marks, &typist](wxMenuEvent& event) {
            if (wxMenu* menu = event.GetMenu())
                for (wxMenuItem* item : menu->GetMenuItems())
                    marks.emplace_back(item->GetId(), item->IsChecked());
            typist.StartOnce(200);
        };
        bar->Bind(wxEVT_MENU_OPEN, opened);
        // Should the menu open unseen, it is closed rather than left holding the test.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&marks](wxTimerEvent&) {
            if (marks.empty())
                std::system("xdotool key Escape");
        });
        guard.StartOnce(5000);
        ClickAt(RibbonButtonCentre(bar, ID_DROPDOWN_DATA));
        Settle();
        bar->Unbind(wxEVT_MENU_OPEN, opened);
        LeaveRibbon();
        return marks;
    }

    // Clicks the preview button id and waits for the preview window, laid out to show a
    // whole sheet.
    CCardPreviewFrame* ClickPreview(int id) {
        ClickButton(id);
        CCardPreviewFrame* preview = OpenPreview();
        if (!preview)
            return nullptr;
        for (int i = 0; i < 20 && !preview->IsShownOnScreen(); ++i)
            Settle();
        preview->SetSize(wxRect(0, 0, 1400, 1150));
        preview->GetControlBar()->GetPrintPreview()->SetZoom(70);
        Settle();
        Settle();
        return preview;
    }
    static void ClickPreviewButton(CCardPreviewFrame* preview, int id) {
        wxWindow* button = preview->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        ClickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
        Settle();
    }
    // The preview's page area as the X server shows it; saved as name when one is given.
    static wxImage PreviewPixels(CCardPreviewFrame* preview, const std::string& name = {}) {
        wxPreviewCanvas* canvas = FindCanvas(preview);
        EXPECT_NE(canvas, nullptr);
        if (!canvas)
            return wxImage();
        if (!name.empty())
            CBarsFrame::SaveScreenshot(preview, name);
        return CBarsFrame::GrabScreen(canvas->GetScreenRect());
    }

    CMainFrame* m_frame = nullptr;
    CScriptedPromptService m_prompts;
};

TEST_F(PrintRibbonGuiTest, SideButtonsSetThePrintedSidesAndOnlyTheChosenOneShowsChecked) {
    CCreateCardView* view = ProductionView();
    EXPECT_EQ(view->m_print.m_nPrintSide, PrintSideFront) << "a fresh profile prints fronts";
    // Clicked in this order, the second 只打印反面 on the button already checked.
    const int clicks[] = {ID_PRINT_BACK_ONLY, ID_PRINT_BACK_ONLY, ID_PRINT_BOTH_SIDES,
                          ID_PRINT_FRONT_ONLY};
    std::map<int, std::vector<std::pair<int, wxImage>>> looks;  // button: (mode, look)
    for (int clicked : clicks) {
        ClickButton(clicked);
        const int mode = clicked - ID_PRINT_FRONT_ONLY;
        EXPECT_EQ(view->m_print.m_nPrintSide, mode) << "after " << clicked;
        for (int button : kSideButtons)
            looks[button].emplace_back(mode, Look(button));
    }
    // Each button looks one way in its own mode and another in every other mode.
    for (int button : kSideButtons) {
        const int own = button - ID_PRINT_FRONT_ONLY;
        const std::vector<std::pair<int, wxImage>>& seen = looks[button];
        for (const auto& [mode, look] : seen) {
            for (const auto& [otherMode, other] : seen) {
                EXPECT_EQ(SamePixels(look, other), (mode == own) == (otherMode == own))
                    << "button " << button << " in mode " << mode << " against mode " << otherMode;
            }
        }
    }
    EXPECT_TRUE(m_prompts.Prompted().empty());
}

TEST_F(PrintRibbonGuiTest, PrintModeMenuSwitchesLaminationAndMarksItsItem) {
    CCreateCardView* view = ProductionView();
    struct Case {
        const char* keys;     // typed into the menu: the first item is 无层压
        int lamination;       // after the choice
        bool adaptiveMarked;  // as the menu opened
    };
    const Case cases[] = {
        {"Down Down Return", 1, false},
        {"Down Down Return", 1, true},
        {"Down Return", 0, true},
        {"Escape", 0, false},
    };
    for (const Case& c : cases) {
        const Marks expected = {{ID_LAMINATION_NONE, !c.adaptiveMarked},
                                {ID_LAMINATION_ADAPTIVE, c.adaptiveMarked}};
        EXPECT_EQ(UsePrintModeMenu(c.keys), expected) << c.keys << " to " << c.lamination;
        EXPECT_EQ(view->m_print.m_bLamination, c.lamination) << c.keys << " to " << c.lamination;
    }
    EXPECT_TRUE(m_prompts.Prompted().empty());
}

// A card of its own size has no sheet to go on.
TEST_F(PrintRibbonGuiTest, ACustomSizedCardRefusesLaminationFromTheMenu) {
    m_doc->m_strStandard = CString::FromUTF8("SelDefineSize");
    UsePrintModeMenu("Down Down Return");
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{U8("自定义尺寸不能层压打印")});
    EXPECT_EQ(ProductionView()->m_print.m_bLamination, 0);
    const Marks unchanged = {{ID_LAMINATION_NONE, true}, {ID_LAMINATION_ADAPTIVE, false}};
    EXPECT_EQ(UsePrintModeMenu("Escape"), unchanged) << "无层压 stays marked";
}

// The lines only take effect on laminated sheets, but the operator may set them at any
// time: their buttons stay enabled with and without lamination.
TEST_F(PrintRibbonGuiTest, LineButtonsToggleAndShowTheirMarkWithAndWithoutLamination) {
    CCreateCardView* view = ProductionView();
    std::map<int, wxImage> plain;
    for (int id : kLineButtons)
        plain[id] = Look(id);
    for (const char* lamination : {"Down Return", "Down Down Return"}) {
        UsePrintModeMenu(lamination);
        const int laminated = view->m_print.m_bLamination;
        for (int id : kLineButtons) {
            int& flag = id == ID_POSITIONING_LINES ? view->m_print.m_bPositioningLines
                                                   : view->m_print.m_bCuttingLines;
            for (int expected : {1, 0}) {
                ClickButton(id);
                EXPECT_EQ(flag, expected) << id << " with lamination " << laminated;
                EXPECT_EQ(SamePixels(Look(id), plain[id]), expected == 0)
                    << id << " with lamination " << laminated << " marked " << expected;
            }
        }
    }
    EXPECT_EQ(view->m_print.m_bLamination, 1);
}

TEST_F(PrintRibbonGuiTest, LaminatedPreviewShowsTheSheetWithItsLines) {
    CCreateCardView* view = ProductionView();
    UsePrintModeMenu("Down Down Return");
    ASSERT_EQ(view->m_print.m_bLamination, 1);

    // The sheet without lines, then with both, from the same record.
    wxImage withoutLines;
    for (const bool lines : {false, true}) {
        if (lines)
            for (int id : kLineButtons)
                ClickButton(id);
        CCardPreviewFrame* preview = ClickPreview(ID_FILE_PRINT_PREVIEW);
        ASSERT_NE(preview, nullptr) << "no preview window, lines " << lines;
        EXPECT_TRUE(m_frame->m_bPreviewActive);
        wxPrintPreviewBase* shown = preview->GetControlBar()->GetPrintPreview();
        EXPECT_EQ(shown->GetMaxPage(), view->MakePrintJob(TRUE).GetPageCount());
        EXPECT_EQ(shown->GetMaxPage(), 1) << "the current card's fronts fill one sheet";
        // The sample's landscape CR-80 cards lie ten to an upright A4 sheet.
        const wxPrintData& paper = shown->GetPrintDialogData().GetPrintData();
        EXPECT_EQ(paper.GetPaperId(), wxPAPER_A4);
        EXPECT_EQ(paper.GetOrientation(), wxPORTRAIT);
        const wxImage pixels =
            PreviewPixels(preview, lines ? "print-ribbon-lamination-preview.png" : "");
        ASSERT_TRUE(pixels.IsOk());
        EXPECT_GT(ColouredPixels(pixels, wxRect(pixels.GetSize())), 10000)
            << "the sheet shows no cards, lines " << lines;
        if (lines)
            EXPECT_GT(DifferingPixels(pixels, withoutLines), 500) << "the lines do not show";
        else
            withoutLines = pixels;
        ClickPreviewButton(preview, wxID_PREVIEW_CLOSE);
        EXPECT_EQ(OpenPreview(), nullptr);
        EXPECT_FALSE(m_frame->m_bPreviewActive);
    }
    EXPECT_TRUE(m_prompts.Prompted().empty());
}

// Without a printer every print says so and opens no print dialog; the batch flag is
// what the button asked for.
TEST_F(PrintRibbonGuiTest, PrintButtonsOnBothPagesSayThereIsNoPrinter) {
    CCreateCardView* view = ProductionView();
    wxRibbonBar* ribbon = m_frame->GetRibbonBar();
    const struct {
        int id;
        int batch;
    } buttons[] = {{ID_PRINT_BATCH, 1}, {ID_PRINT_CURRENT, 0}};
    int pagesWithButtons = 0;
    for (size_t i = 0; i < ribbon->GetPageCount(); ++i) {
        wxRibbonPage* page = ribbon->GetPage(i);
        if (!FindRibbonButtonBar(page, ID_PRINT_CURRENT))
            continue;
        ++pagesWithButtons;
        for (const auto& b : buttons) {
            const size_t before = m_prompts.Messages().size();
            ClickButton(b.id, page);
            const std::vector<CString> said = m_prompts.Messages();
            ASSERT_EQ(said.size(), before + 1) << page->GetLabel() << " " << b.id;
            EXPECT_EQ(said.back(), U8(kNoPrinter)) << page->GetLabel() << " " << b.id;
            EXPECT_EQ(view->m_print.m_bBatch, b.batch) << page->GetLabel() << " " << b.id;
            for (wxWindow* window : wxTopLevelWindows)
                EXPECT_FALSE(window != m_frame && window->IsShown())
                    << "a window opened: " << window->GetLabel();
        }
    }
    EXPECT_EQ(pagesWithButtons, 2) << "数据打印 and 制卡设置 each carry the print buttons";
}

// The preview's print button repeats the mode of the preview: every record after
// "预览所有", the current card after "预览当前".
TEST_F(PrintRibbonGuiTest, PreviewsPrintButtonRepeatsTheModeOfThePreview) {
    CCreateCardView* view = ProductionView();
    const struct {
        int preview;
        int batch;
        int pages;
    } cases[] = {
        {ID_PREVIEW_ALL, 1, view->GetMaxRecordCount()},
        {ID_FILE_PRINT_PREVIEW, 0, 1},
        {ID_PREVIEW_ALL, 1, view->GetMaxRecordCount()},
    };
    ASSERT_GT(view->GetMaxRecordCount(), 1);
    for (const auto& c : cases) {
        CCardPreviewFrame* preview = ClickPreview(c.preview);
        ASSERT_NE(preview, nullptr) << c.preview;
        EXPECT_EQ(preview->GetControlBar()->GetPrintPreview()->GetMaxPage(), c.pages) << c.preview;
        const size_t before = m_prompts.Messages().size();
        ClickPreviewButton(preview, wxID_PREVIEW_PRINT);
        ASSERT_EQ(m_prompts.Messages().size(), before + 1) << c.preview;
        EXPECT_EQ(m_prompts.Messages().back(), U8(kNoPrinter)) << c.preview;
        EXPECT_EQ(view->m_print.m_bBatch, c.batch) << c.preview;
        ClickPreviewButton(preview, wxID_PREVIEW_CLOSE);
        EXPECT_EQ(OpenPreview(), nullptr) << c.preview;
        EXPECT_FALSE(m_frame->m_bPreviewActive) << c.preview;
    }
}

// The preview of every record leaves the sources on the first record, as a batch run does,
// and the card then shows that record, not the last one the preview drew.
TEST_F(PrintRibbonGuiTest, AfterPreviewAllTheCardShowsTheFirstRecord) {
    CCreateCardView* view = ProductionView();
    const auto painted = [view] {
        view->InvalidateAll();
        view->GetCanvas()->Update();
        Settle();
        const CPixelBuffer* shown = view->GetCanvas()->Painted();
        return shown ? *shown : CPixelBuffer();
    };
    const CPixelBuffer first = painted();
    ASSERT_GT(first.Width(), 0);
    for (int i = 0; i < 6; ++i)
        ClickButton(ID_RECORD_NEXT);
    ASSERT_EQ(view->GetCurrentRecordIndex(), 6);
    ASSERT_FALSE(painted() == first) << "record 7 looks like record 1";

    CCardPreviewFrame* preview = ClickPreview(ID_PREVIEW_ALL);
    ASSERT_NE(preview, nullptr);
    ClickPreviewButton(preview, wxID_PREVIEW_LAST);
    EXPECT_EQ(preview->GetControlBar()->GetPrintPreview()->GetCurrentPage(),
              view->GetMaxRecordCount());
    ClickPreviewButton(preview, wxID_PREVIEW_CLOSE);
    ASSERT_EQ(OpenPreview(), nullptr);
    EXPECT_EQ(view->GetCurrentRecordIndex(), 0);
    wxTheApp->ProcessIdle();
    const std::string record = m_frame->m_bars.GetStatusBar()->GetStatusText(5).utf8_string();
    EXPECT_NE(record.find("目前第1条"), std::string::npos) << record;
    EXPECT_TRUE(painted() == first) << "the card does not show record 1";
    EXPECT_EQ(view->m_bReloadOnDraw, 0) << "the drawing did not take the current records again";
}

// The side mode outlives production, in the profile; lamination and the lines start off
// at every entry.
TEST_F(PrintRibbonGuiTest, SideModeIsKeptForTheNextProductionAndTheRestStartsOff) {
    std::map<int, wxImage> plain;
    for (int id : kLineButtons)
        plain[id] = Look(id);
    ClickButton(ID_PRINT_BOTH_SIDES);
    const wxImage bothChecked = Look(ID_PRINT_BOTH_SIDES);
    UsePrintModeMenu("Down Down Return");
    for (int id : kLineButtons)
        ClickButton(id);
    ASSERT_EQ(ProductionView()->m_print.m_bLamination, 1);

    PressKey(WXK_F8);
    wxTheApp->ProcessIdle();  // the closed view goes at idle time
    Settle();
    ASSERT_EQ(ProductionView(), nullptr) << "F8 did not leave production";
    EXPECT_EQ(TheProfile().GetProfileInt("Settings", "DOUBLEPAGE", -1), PrintSideBoth);
    // Design shows none of the print controls, and nothing would take their commands.
    for (int id : kPrintButtons) {
        wxRibbonButtonBar* bar = FindRibbonButtonBar(m_frame->GetRibbonBar(), id);
        ASSERT_NE(bar, nullptr) << id;
        EXPECT_FALSE(bar->IsShownOnScreen()) << id << " shows in design";
    }
    std::vector<int> commands(std::begin(kPrintButtons), std::end(kPrintButtons));
    commands.insert(commands.end(), {ID_LAMINATION_ADAPTIVE, ID_LAMINATION_NONE});
    for (int id : commands) {
        wxUpdateUIEvent update(id);
        m_frame->ProcessWindowEvent(update);
        EXPECT_TRUE(update.GetSetEnabled() && !update.GetEnabled()) << id << " enabled in design";
    }

    PressKey(WXK_F9);
    CCreateCardView* again = ProductionView();
    ASSERT_NE(again, nullptr) << "F9 did not enter production again";
    LeaveRibbon();
    EXPECT_EQ(again->m_print.m_nPrintSide, PrintSideBoth);
    EXPECT_EQ(again->m_print.m_bLamination, 0);
    EXPECT_EQ(again->m_print.m_bPositioningLines, 0);
    EXPECT_EQ(again->m_print.m_bCuttingLines, 0);
    EXPECT_TRUE(SamePixels(Look(ID_PRINT_BOTH_SIDES), bothChecked)) << "双面打印 unmarked";
    for (int id : kLineButtons)
        EXPECT_TRUE(SamePixels(Look(id), plain[id])) << id << " still marked";
    const Marks lamination = {{ID_LAMINATION_NONE, true}, {ID_LAMINATION_ADAPTIVE, false}};
    EXPECT_EQ(UsePrintModeMenu("Escape"), lamination);
}

}  // namespace
