// The ribbon, its application menus, the status bar and the frame's keys, on real
// windows and driven through the X server.
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/ribbon/page.h>
#include <wx/statusbr.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "common/ProgramFolder.h"
#include "objects/StaticImage.h"
#include "tests/app/BarsFrameFixture.h"
#include "tests/app/StatusBarPanes.h"
#include "tests/support/TestSupport.h"

namespace {

using Labels = std::vector<std::string>;

// The program folder is a temporary one, so that "printflag.ini" is the test's to place.
class RibbonGuiTest : public testing::Test {
protected:
    // The folder is set before a test builds its frame, because the ribbon looks for the settings
    // file while it is being built. The former folder is kept for TearDown.
    void SetUp() override { m_previousFolder = SetExeFolder(m_program.PathString()); }
    void TearDown() override { SetExeFolder(m_previousFolder); }

    // Hidden pages still count in GetPageCount, so visibility is asked page by page. The result
    // keeps the ribbon's order.
    static Labels ShownPages(wxRibbonBar* ribbon) {
        Labels shown;
        for (size_t i = 0; i < ribbon->GetPageCount(); ++i)
            if (ribbon->IsPageShown(i))
                shown.push_back(ribbon->GetPage(static_cast<int>(i))->GetLabel().utf8_string());
        return shown;
    }
    // Needs an active page, as the index is passed on unchecked.
    static std::string ActivePage(wxRibbonBar* ribbon) {
        return ribbon->GetPage(ribbon->GetActivePage())->GetLabel().utf8_string();
    }
    // Takes the labels without mnemonic and shortcut text. Separators are left out, while a
    // submenu counts as one entry.
    static Labels MenuLabels(const wxMenu& menu) {
        Labels labels;
        for (const wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator())
                labels.push_back(item->GetItemLabelText().utf8_string());
        return labels;
    }
    // The rectangle is in the window's client coordinates. One at (10, 20) sized 40 by 30 gives
    // (30, 35), which is then moved to the screen.
    static wxPoint ScreenCentre(wxWindow* window, const wxRect& rect) {
        return window->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2);
    }
    static void ClickAt(const wxPoint& point) {
        wxUIActionSimulator sim;
        sim.MouseMove(point);
        // Lets the window handle the pointer's arrival before the button is pressed.
        Settle(5);
        sim.MouseClick();
        Settle();
    }
    // Clicks the ribbon button of `id` where it shows on the screen.
    static void ClickRibbonButton(CBarsFrame& bars, int id) {
        wxRibbonButtonBar* bar = bars.FindButtonBar(id);
        ASSERT_TRUE(bar) << id;
        // A button on a page that is not active has no place on the screen to click, so the caller
        // must bring its page up first.
        ASSERT_TRUE(bar->IsShownOnScreen()) << id;
        ClickAt(ScreenCentre(bar, bar->GetItemRect(id)));
    }

    // Clicks at `point` and, once the menu it opens holds the event loop, shows it to
    // `inspect` and answers it with keys that another program sends through the X server.
    static void ClickAndAnswerMenu(wxWindow* frame, const wxPoint& point, const std::string& keys,
                                   const std::function<void(wxMenu&)>& inspect = {}) {
        // An open menu runs its own event loop and the click returns late. A timer still fires in
        // that loop, so the keys can be sent from inside it.
        wxTimer answer;
        answer.Bind(wxEVT_TIMER, [&keys](wxTimerEvent&) { RunCommand("xdotool key " + keys); });
        // May run again when a submenu opens. By then the timer is running, so inspect sees just
        // the first menu, while the wait starts over.
        const auto opened = [&](wxMenuEvent& event) {
            if (inspect && event.GetMenu() && !answer.IsRunning())
                inspect(*event.GetMenu());
            // Gives the menu 200 ms from its last opening to take hold of the keyboard.
            answer.StartOnce(200);
            // Passes the event on, so the frame's own handling of an opening menu still takes
            // place.
            event.Skip();
        };
        frame->Bind(wxEVT_MENU_OPEN, opened);
        wxTimer giveUp;  // a menu that took no keys must not hold the test
        giveUp.Bind(wxEVT_TIMER, [](wxTimerEvent&) { RunCommand("xdotool key Escape"); });
        // Much longer than the 200 ms above, so it acts only when the normal answer had no effect.
        giveUp.StartOnce(5000);
        ClickAt(point);
        Settle();
        // wx finds a bound functor by its address, so the same named lambda is given. It refers to
        // locals of this function and must not stay bound after the return.
        EXPECT_TRUE(frame->Unbind(wxEVT_MENU_OPEN, opened));
    }

    CTempFolder m_program;
    CString m_previousFolder;
};

// The help page closes the list in each mode. Six, four and two labels with help counted once make
// the ten pages expected of the ribbon.
const Labels kDesignPages = {"版面设定", "数据连接", "静态元素",
                             "动态元素", "位置调整", "帮助与服务"};
const Labels kProductionPages = {"数据打印", "数据管理", "制卡设置", "帮助与服务"};
const Labels kTableEditPages = {"数据表编辑", "帮助与服务"};
// Labels in menu order without separators. The recent files entry is a submenu, so it has a label
// here but no command of its own.
const Labels kDesignMenu = {"新建",       "打开",     "保存",           "另存为",
                            "对象属性栏", "卡片制作", "最近打开的文件", "退出"};
const Labels kProductionMenu = {"对象属性栏", "卡片设计", "退出"};

// One step of a walk through the modes: how to enter it and what ribbon and menu must show
// afterwards.
struct SModeStep {
    const char* name;
    std::function<void(CMainFrameBars&)> enter;
    Labels pages;
    Labels menu;
    const char* screenshot;  // null: none
};

// The order matters, as the steps run on one frame and each starts from the mode before it. The
// first does nothing, to check the state at creation. The last two check that the way back
// restores pages and menu.
const SModeStep kModeSteps[] = {
    {"design at creation", [](CMainFrameBars&) {}, kDesignPages, kDesignMenu, "ribbon-design.png"},
    {"production", [](CMainFrameBars& bars) { bars.EnterProductionMode(); }, kProductionPages,
     kProductionMenu, "ribbon-production.png"},
    {"table edit", [](CMainFrameBars& bars) { bars.ShowTableEditCategories(); }, kTableEditPages,
     kProductionMenu, "ribbon-table-edit.png"},
    {"back to production", [](CMainFrameBars& bars) { bars.ShowProductionCategories(); },
     kProductionPages, kProductionMenu, nullptr},
    {"back to design", [](CMainFrameBars& bars) { bars.ShowDesignCategories(); }, kDesignPages,
     kDesignMenu, nullptr},
};

TEST_F(RibbonGuiTest, EachModeShowsItsCategoriesAndHelpWithItsApplicationMenu) {
    CBarsFrame frame;
    ASSERT_TRUE(frame.m_bCreated);
    wxRibbonBar* ribbon = frame.m_bars.GetRibbonBar();
    // Hidden pages are included: modes show and hide pages that already exist.
    EXPECT_EQ(ribbon->GetPageCount(), 10u);
    for (const SModeStep& step : kModeSteps) {
        step.enter(frame.m_bars);
        Settle();
        EXPECT_EQ(ShownPages(ribbon), step.pages) << step.name;
        // Entering a mode also brings its first page to the front. Otherwise the active page could
        // be one that was just hidden.
        EXPECT_EQ(ActivePage(ribbon), step.pages.front()) << step.name;
        // The menu is built new for the current mode at each call and lives until the comparison
        // is done.
        EXPECT_EQ(MenuLabels(*frame.m_bars.BuildApplicationMenu()), step.menu) << step.name;
        if (step.screenshot)
            CBarsFrame::SaveScreenshot(ribbon, step.screenshot);
    }
}

TEST_F(RibbonGuiTest, ApplicationMenuItemsSendTheirCommands) {
    CBarsFrame frame;
    // Built while the frame is in design mode; the production menu further down needs the switch
    // first.
    const std::unique_ptr<wxMenu> design = frame.m_bars.BuildApplicationMenu();
    // Seven commands for the eight labels of the design menu, since the recent files submenu sends
    // none itself.
    const int designIds[] = {ID_FILE_NEW,     ID_FILE_OPEN,         ID_FILE_SAVE,
                             ID_FILE_SAVE_AS, ID_VIEW_PROPERTY_BAR, ID_CARD_PRODUCTION,
                             ID_APP_EXIT};
    for (int id : designIds)
        EXPECT_TRUE(design->FindItem(id)) << id;
    frame.m_bars.ShowProductionCategories();
    const std::unique_ptr<wxMenu> production = frame.m_bars.BuildApplicationMenu();
    for (int id : {ID_VIEW_PROPERTY_BAR, ID_CARD_DESIGN, ID_APP_EXIT})
        EXPECT_TRUE(production->FindItem(id)) << id;
    // File commands are for the design mode, so the production menu must not offer them.
    EXPECT_FALSE(production->FindItem(ID_FILE_NEW));
}

// Opens menus with a real click and picks with the keyboard, then looks at which command arrives
// at the frame.
TEST_F(RibbonGuiTest, MenusOpenedFromTheRibbonSendTheItemPicked) {
    CBarsFrame frame;
    struct SCase {
        const char* name;
        std::function<void(CMainFrameBars&)> mode;
        int dropDown;  // 0: the application button
        int picked;
    };
    // The rows build on each other: the two with an empty mode function run in the mode the row
    // before them set. "Down Return" takes the first item, so picked names the first command of
    // each menu.
    const SCase cases[] = {
        {"application menu, design", [](CMainFrameBars& bars) { bars.ShowDesignCategories(); }, 0,
         ID_FILE_NEW},
        {"card sizes", [](CMainFrameBars&) {}, ID_DROPDOWN_SHAPES, ID_STANDARD_CR80},
        {"application menu, production", [](CMainFrameBars& bars) { bars.EnterProductionMode(); },
         0, ID_VIEW_PROPERTY_BAR},
        {"picture menu", [](CMainFrameBars&) {}, ID_IMAGE_MENU, ID_IMAGE_KEEP_RATIO},
        {"application menu, table edit",
         [](CMainFrameBars& bars) { bars.ShowTableEditCategories(); }, 0, ID_VIEW_PROPERTY_BAR},
    };
    // Marking an item that cannot take a mark would fail the test on wx's assertion.
    for (int id : {ID_VIEW_PROPERTY_BAR, ID_STANDARD_CR80, static_cast<int>(ID_IMAGE_KEEP_RATIO)})
        frame.m_frame->Bind(
            wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(true); }, id);
    for (const SCase& c : cases) {
        c.mode(frame.m_bars);
        Settle();
        // Emptied after the mode change, so what is counted comes from the menu alone.
        frame.m_commands.clear();
        wxPoint point;
        if (c.dropDown) {
            wxRibbonButtonBar* bar = frame.FindButtonBar(c.dropDown);
            ASSERT_TRUE(bar) << c.name;
            point = ScreenCentre(bar, bar->GetItemRect(c.dropDown));
        } else {
            wxWindow* button = frame.m_bars.GetApplicationButton();
            // The button is a window of its own, so its client area from (0, 0) serves as the
            // rectangle.
            point = ScreenCentre(button, wxRect(button->GetClientSize()));
        }
        ClickAndAnswerMenu(frame.m_frame, point, "Down Return");
        // Compares the whole list: the pick must send its command once and nothing besides.
        EXPECT_EQ(frame.m_commands, std::vector<int>{c.picked}) << c.name;
    }
}

TEST_F(RibbonGuiTest, DesignApplicationMenuListsTheRecentFilesWhileItIsOpen) {
    wxDocManager documents;
    // The history is needed below, both for adding files and for checking its menus.
    ASSERT_TRUE(documents.GetFileHistory());
    // The older file is added first, because the history puts the latest at the top.
    documents.AddFileToHistory("/cards/older.qelmap");
    documents.AddFileToHistory("/cards/newer.qelmap");
    CBarsFrame frame;
    Labels recent;
    wxWindow* button = frame.m_bars.GetApplicationButton();
    ClickAndAnswerMenu(frame.m_frame, ScreenCentre(button, wxRect(button->GetClientSize())),
                       "Escape", [&recent](wxMenu& menu) {
                           // The labels are copied out while the menu is open, as the menu does
                           // not outlast the click.
                           for (const wxMenuItem* item : menu.GetMenuItems())
                               if (item->IsSubMenu())
                                   for (const wxMenuItem* file : item->GetSubMenu()->GetMenuItems())
                                       recent.push_back(file->GetItemLabelText().utf8_string());
                       });
    // Asserted before both entries are read.
    ASSERT_EQ(recent.size(), 2u);
    // Searches for the name instead of comparing the label, since wx puts a number before each
    // entry.
    EXPECT_NE(recent[0].find("newer.qelmap"), std::string::npos) << recent[0];
    EXPECT_NE(recent[1].find("older.qelmap"), std::string::npos) << recent[1];
    // Escape closes the menu without picking, so no command may arrive.
    EXPECT_TRUE(frame.m_commands.empty());
    // The history writes to the menus it knows whenever a file is added. One that stayed listed
    // after its end would be a dangling pointer.
    EXPECT_EQ(documents.GetFileHistory()->GetMenus().GetCount(), 0u)
        << "the closed menu is no longer the history's";
}

TEST_F(RibbonGuiTest, PrintMarkButtonOnlyWhileTheSettingsFileCannotBeRead) {
    struct SCase {
        const char* name;
        bool fileThere;
        bool button;
    };
    // Each row sets up the file's state itself, so the file written at the end of the first row
    // does not disturb the second.
    const SCase cases[] = {{"file present", true, false}, {"file absent", false, true}};
    for (const SCase& c : cases) {
        const std::string path = m_program.File("printflag.ini");
        if (c.fileThere)
            WriteFileBytes(path, "[打印标识]\n");
        else
            std::filesystem::remove(path);
        // Comes after the file has been placed or removed, since the decision falls in the
        // ribbon's construction.
        CBarsFrame frame;
        EXPECT_EQ(frame.FindButtonBar(ID_PRINT_FLAG) != nullptr, c.button) << c.name;
        // This button is there in both rows, which shows that the search works and that only the
        // other one depends on the file.
        EXPECT_TRUE(frame.FindButtonBar(ID_MAGNET_ENCODING)) << c.name;
        // Decided when the ribbon is built: a file that comes later changes nothing.
        WriteFileBytes(path, "[打印标识]\n");
        // Showing the categories again must not build the buttons anew.
        frame.m_bars.ShowDesignCategories();
        EXPECT_EQ(frame.FindButtonBar(ID_PRINT_FLAG) != nullptr, c.button) << c.name;
    }
}

TEST_F(RibbonGuiTest, StatusBarHasNinePanesWithTheirFirstTexts) {
    CBarsFrame frame;
    wxStatusBar* status = frame.m_bars.GetStatusBar();
    ASSERT_TRUE(status);
    // The texts are those of a status bar that no command or document has changed yet.
    ExpectFirstStatusPanes(*status);
}

TEST_F(RibbonGuiTest, RealClicksOnRibbonButtonsReachTheFrameAsMenuCommands) {
    CBarsFrame frame;
    struct SCase {
        const char* name;
        std::function<void(CMainFrameBars&)> mode;
        int id;
    };
    // Each button lies on the page its mode brings to the front, as the click helper insists on a
    // button visible on screen.
    const SCase cases[] = {
        {"zoom in, design", [](CMainFrameBars& bars) { bars.ShowDesignCategories(); }, ID_ZOOM_IN},
        {"next record, production", [](CMainFrameBars& bars) { bars.EnterProductionMode(); },
         ID_RECORD_NEXT},
        {"close, table edit", [](CMainFrameBars& bars) { bars.ShowTableEditCategories(); },
         ID_TABLE_EDIT_CLOSE},
    };
    for (const SCase& c : cases) {
        c.mode(frame.m_bars);
        Settle();
        frame.m_commands.clear();
        ClickRibbonButton(frame, c.id);
        // One click must give one command, so a button that reported twice would fail here.
        EXPECT_EQ(frame.m_commands, std::vector<int>{c.id}) << c.name;
    }
}

// A document and its view, as the document/view frame routes commands to them.
class CRoutedDocument : public wxDocument {
public:
    // Handles zoom in alone. The handler does not skip the event, which ends its journey at the
    // document.
    CRoutedDocument() {
        Bind(
            wxEVT_MENU, [this](wxCommandEvent& event) { m_handled.push_back(event.GetId()); },
            ID_ZOOM_IN);
    }
    // Command ids in the order they arrived.
    std::vector<int> m_handled;
};

class CRoutedView : public wxView {
public:
    // Required by wxView; there is nothing to draw.
    void OnDraw(wxDC*) override {}
};

// The click should travel from the frame to the manager, on to the active view and from there to
// the view's document, before the frame's own handlers get a turn.
TEST_F(RibbonGuiTest, RealClickReachesTheDocumentThroughTheDocumentFramesRouting) {
    wxDocManager documents(0, false);
    // Created with new because the manager takes the document over and destroys it with its views.
    auto* document = new CRoutedDocument;
    documents.AddDocument(document);
    auto* view = new CRoutedView;
    view->SetDocument(document);
    // The manager passes commands to the active view, so without this the document would not be
    // asked.
    documents.ActivateView(view);
    {
        // The inner block destroys the frame while the manager it points to still exists.
        CBarsFrame frame(new wxDocParentFrame(&documents, nullptr, wxID_ANY, "routing",
                                              wxPoint(0, 0), wxSize(1500, 900)));
        ClickRibbonButton(frame, ID_ZOOM_IN);
        EXPECT_EQ(document->m_handled, std::vector<int>{ID_ZOOM_IN});
        EXPECT_TRUE(frame.m_commands.empty()) << "the document took it before the frame";
    }
    // The manager must let go of the view before the documents are torn down.
    documents.ActivateView(view, false);
}

TEST_F(RibbonGuiTest, ButtonsDisabledByUpdateUiSendNothing) {
    CBarsFrame frame;
    frame.m_frame->Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, ID_ZOOM_OUT);
    Settle();
    // Asks for the button states now, instead of waiting for the next idle time.
    frame.m_bars.GetRibbonBar()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Settle();
    ClickRibbonButton(frame, ID_ZOOM_OUT);
    EXPECT_TRUE(frame.m_commands.empty());
    // Shows that clicks do reach the bar, so the empty list before it means a disabled button and
    // not a missed one.
    ClickRibbonButton(frame, ID_ZOOM_NORMAL);
    EXPECT_EQ(frame.m_commands, std::vector<int>{ID_ZOOM_NORMAL}) << "the next button works";
}

TEST_F(RibbonGuiTest, BothButtonsOfOneCommandFollowItsUpdateUi) {
    CBarsFrame frame;
    // The handler holds a reference, so changing this variable changes the answer at the next
    // update.
    bool enabled = true;
    frame.m_frame->Bind(
        wxEVT_UPDATE_UI, [&enabled](wxUpdateUIEvent& event) { event.Enable(enabled); }, ID_CAMERA);
    frame.m_bars.EnterProductionMode();
    wxRibbonBar* ribbon = frame.m_bars.GetRibbonBar();
    wxRibbonButtonBar* first = frame.FindButtonBar(ID_CAMERA);
    ASSERT_TRUE(first);
    // The bar sits in a panel and the panel on a page, hence the parent of the parent. The page
    // has to be active for the clicks to land.
    ribbon->SetActivePage(wxDynamicCast(first->GetParent()->GetParent(), wxRibbonPage));
    Settle();
    // "数码相机" and "摄像探头": every bar of the panel that sends the camera command.
    std::vector<wxRibbonButtonBar*> bars;
    // Searches the panel's children directly, because FindButtonBar gives just one bar for a
    // command.
    for (wxWindow* child : first->GetParent()->GetChildren())
        if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar && bar->GetItemById(ID_CAMERA))
            bars.push_back(bar);
    ASSERT_EQ(bars.size(), 2u);
    // Disabled comes first, then enabled, so the buttons must follow the handler in both
    // directions.
    for (bool state : {false, true}) {
        enabled = state;
        ribbon->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        Settle();
        for (size_t i = 0; i < bars.size(); ++i) {
            // Cleared per button, so that one of them reporting for the other would not go
            // unnoticed.
            frame.m_commands.clear();
            ClickAt(ScreenCentre(bars[i], bars[i]->GetItemRect(ID_CAMERA)));
            EXPECT_EQ(frame.m_commands.size(), state ? 1u : 0u)
                << "button " << i << (state ? " enabled" : " disabled");
        }
    }
}

TEST_F(RibbonGuiTest, RadioAndCheckMarksOfRibbonButtonsFollowUpdateUi) {
    CBarsFrame frame;
    // Held by reference in the three handlers; look() below flips it between pictures.
    bool marked = false;  // as the view's handler would report it
    for (int id : {ID_PRINT_FRONT_ONLY, ID_POSITIONING_LINES, ID_IMPORT_APPEND})
        frame.m_frame->Bind(
            wxEVT_UPDATE_UI, [&marked](wxUpdateUIEvent& event) { event.Check(marked); }, id);
    frame.m_bars.EnterProductionMode();
    wxRibbonBar* ribbon = frame.m_bars.GetRibbonBar();
    // The pointer is parked away from the ribbon, since a highlight under the mouse would change
    // the pictures.
    wxUIActionSimulator().MouseMove(frame.m_centre->GetScreenRect().GetBottomRight());
    for (int id : {ID_PRINT_FRONT_ONLY, ID_POSITIONING_LINES, ID_IMPORT_APPEND}) {
        wxRibbonButtonBar* bar = frame.FindButtonBar(id);
        ASSERT_TRUE(bar) << id;
        ribbon->SetActivePage(wxDynamicCast(bar->GetParent()->GetParent(), wxRibbonPage));
        Settle();
        // The position is turned into screen coordinates, while the size stays as it is. The
        // screenshot is taken of exactly this area.
        const wxRect rect(bar->ClientToScreen(bar->GetItemRect(id).GetPosition()),
                          bar->GetItemRect(id).GetSize());
        // Sets the mark, has the ribbon ask for it and forces a repaint before grabbing, so the
        // picture shows the new state.
        const auto look = [&](bool mark) {
            marked = mark;
            ribbon->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            bar->Refresh();
            bar->Update();
            Settle();
            return CBarsFrame::GrabScreen(rect);
        };
        // Taken in the order off, on, off. The third picture tells a real mark from any other
        // lasting change on the screen.
        const wxImage plain = look(false);
        const wxImage checked = look(true);
        const wxImage plainAgain = look(false);
        ASSERT_TRUE(plain.IsOk() && checked.IsOk() && plainAgain.IsOk()) << id;
        // Compares the red, green and blue bytes, three per pixel: 40 by 20 pixels make 2400. The
        // sizes are compared first, so the second buffer is not read past its end.
        const auto same = [](const wxImage& a, const wxImage& b) {
            return a.GetSize() == b.GetSize() &&
                   std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3,
                              b.GetData());
        };
        EXPECT_FALSE(same(plain, checked)) << id << ": the mark shows";
        EXPECT_TRUE(same(plain, plainAgain)) << id << ": and goes again";
    }
}

TEST_F(RibbonGuiTest, LookButtonsInTheTabRowSendTheirCommandsAndTakeTheirMarkFromUpdateUi) {
    CBarsFrame frame;
    // One variable for both buttons, compared with the id in the handler, so at most one of them
    // can be marked.
    int look = ID_LOOK_GREY;  // as the frame's handler would keep it
    for (int id : {ID_LOOK_GREY, ID_LOOK_BLUE})
        frame.m_frame->Bind(
            wxEVT_UPDATE_UI,
            [&look](wxUpdateUIEvent& event) { event.Check(event.GetId() == look); }, id);
    // Grey is clicked first although it is the current look. A toggle button flips by itself when
    // clicked, and the update has to put its mark back.
    for (int id : {ID_LOOK_GREY, ID_LOOK_BLUE}) {
        // These are ordinary child windows of the ribbon, found by id, not items of a button bar.
        wxWindow* button = frame.m_bars.GetRibbonBar()->FindWindow(id);
        ASSERT_TRUE(button) << id;
        EXPECT_TRUE(button->IsShownOnScreen()) << id;
        frame.m_commands.clear();
        ClickAt(ScreenCentre(button, wxRect(button->GetClientSize())));
        EXPECT_EQ(frame.m_commands, std::vector<int>{id});
        // Does what the frame's handler would do with the command; the update that follows reads
        // it.
        look = id;
        frame.m_bars.GetRibbonBar()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        // Looks at both buttons, so the old mark must have gone as well as the new one come.
        for (int other : {ID_LOOK_GREY, ID_LOOK_BLUE})
            EXPECT_EQ(static_cast<wxToggleButton*>(frame.m_bars.GetRibbonBar()->FindWindow(other))
                          ->GetValue(),
                      other == id)
                << "after " << id << ", button " << other;
    }
}

TEST_F(RibbonGuiTest, PasswordEditIsMaskedAndSendsItsCommandOnEnterAndOnLeaving) {
    CBarsFrame frame;
    wxTextCtrl* edit = frame.m_bars.GetTemplatePasswordEdit();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->GetId(), ID_TEMPLATE_PASSWORD_EDIT);
    EXPECT_TRUE(edit->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(edit->GetSize().x, 102);
    // Takes the focus with a real click, as typing needs the keyboard on the edit.
    ClickAt(ScreenCentre(edit, wxRect(edit->GetClientSize())));
    if (!edit->HasFocus())
        GTEST_SKIP() << "the display gives no keyboard focus";
    wxUIActionSimulator sim;
    sim.Text("k7q");
    Settle();
    EXPECT_EQ(edit->GetValue(), "k7q");
    EXPECT_TRUE(frame.m_commands.empty()) << "typing alone sends nothing";
    // Enter sends the command while the edit keeps the focus; leaving it is tried separately
    // below.
    sim.Char(WXK_RETURN);
    Settle();
    EXPECT_EQ(frame.m_commands, std::vector<int>{ID_TEMPLATE_PASSWORD_EDIT}) << "Enter";

    frame.m_commands.clear();
    // Emptied together with the commands, so the single entry expected below belongs to the
    // leaving.
    frame.m_focusAtCommand.clear();
    ClickAt(ScreenCentre(frame.m_centre, wxRect(frame.m_centre->GetClientSize())));
    EXPECT_EQ(frame.m_commands, std::vector<int>{ID_TEMPLATE_PASSWORD_EDIT}) << "leaving";
    // One entry is asserted before it is read.
    ASSERT_EQ(frame.m_focusAtCommand.size(), 1u);
    EXPECT_NE(frame.m_focusAtCommand[0], edit) << "the edit no longer has the focus then";
}

TEST_F(RibbonGuiTest, FrameKeysSendTheirCommands) {
    CBarsFrame frame;
    // The test sets the key table on the frame itself, so the keys are tried against the program's
    // own table.
    frame.m_frame->SetAcceleratorTable(MainFrameAccelerators());
    // Accelerators work from the focused window up through its parents, so some control inside the
    // frame must have the focus.
    wxWindow* target = frame.m_bars.GetApplicationButton();
    target->SetFocus();
    Settle();
    if (!target->HasFocus())
        GTEST_SKIP() << "the display gives no keyboard focus";
    struct SCase {
        const char* name;
        int key;
        int modifiers;
        int id;
    };
    // Undo, cut, copy and paste are listed with two key combinations each, and both must give the
    // same command.
    const SCase cases[] = {
        {"Ctrl+N", 'n', wxMOD_CONTROL, ID_FILE_NEW},
        {"Ctrl+O", 'o', wxMOD_CONTROL, ID_FILE_OPEN},
        {"Ctrl+S", 's', wxMOD_CONTROL, ID_FILE_SAVE},
        {"Ctrl+Z", 'z', wxMOD_CONTROL, ID_EDIT_UNDO},
        {"Alt+Backspace", WXK_BACK, wxMOD_ALT, ID_EDIT_UNDO},
        {"Ctrl+X", 'x', wxMOD_CONTROL, ID_EDIT_CUT},
        {"Shift+Delete", WXK_DELETE, wxMOD_SHIFT, ID_EDIT_CUT},
        {"Ctrl+C", 'c', wxMOD_CONTROL, ID_EDIT_COPY},
        {"Ctrl+Insert", WXK_INSERT, wxMOD_CONTROL, ID_EDIT_COPY},
        {"Ctrl+V", 'v', wxMOD_CONTROL, ID_EDIT_PASTE},
        {"Shift+Insert", WXK_INSERT, wxMOD_SHIFT, ID_EDIT_PASTE},
        {"F6", WXK_F6, wxMOD_NONE, ID_NEXT_PANE},
        {"Shift+F6", WXK_F6, wxMOD_SHIFT, ID_PREV_PANE},
    };
    wxUIActionSimulator sim;
    for (const SCase& c : cases) {
        frame.m_commands.clear();
        // The modifiers are held down around the key, as a user would do.
        sim.Char(c.key, c.modifiers);
        Settle();
        // The list must hold one id: a key that triggered two commands, or none, fails under its
        // name.
        EXPECT_EQ(frame.m_commands, std::vector<int>{c.id}) << c.name;
    }
}

}  // namespace
