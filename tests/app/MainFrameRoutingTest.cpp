// The main frame's routing: which commands are enabled, where a command goes, and that
// a real click on the shortcuts bar reaches the document's handler.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/res/Resource.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/DatabaseDialogs.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "app/workspace/frame/ShortcutsBar.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/ProgramFixture.h"

namespace {

// Follows commands from the main frame to the handler that takes them: the active view, its
// document, the frame or the application. Some tests send hand-made events to the frame, while
// others click with the simulated mouse to cover the way from the screen as well. Enabled states
// come from update-UI events, which report a command as enabled when some target of the chain
// handles it. StartProgram comes first in each test, since it sets the frame and document used by
// the helpers, and Settle lets pending events finish before a result is read.
class MainFrameRouting : public CProgramFixture {
protected:
    // The callback is handed to the fixture's start, for tests that need files in place before the
    // program is used.
    void StartProgram(const std::function<void()>& prepare = {}) {
        ASSERT_TRUE(Start({}, prepare));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        ASSERT_NE(TakeFirstDocument(), nullptr);
        Settle();
    }

    // The buttons carry their command as window id. A missing button, or a window of another
    // class, gives null.
    wxButton* ShortcutButton(int command) const {
        return wxDynamicCast(m_frame->m_wndShortcutsBar->FindWindow(command), wxButton);
    }

    // What the idle time's update pass gives the button of the command.
    bool ShortcutEnabled(int command) const {
        // Sends the update events to the frame and its children at once, so the test need not wait
        // for idle time.
        m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return ShortcutButton(command)->IsEnabled();
    }

    // Records which handler got the command.
    static void Record(wxEvtHandler& target, int id, std::vector<std::string>& log,
                       const std::string& name) {
        // The bound handler does not skip the event, so the command ends there and is logged once.
        // The log is captured by reference and must outlive the commands sent; the name is copied.
        target.Bind(
            wxEVT_MENU, [&log, name](wxCommandEvent&) { log.push_back(name); }, id);
    }

    // Enabled as the frame's update-UI says, for commands no window of the frame shows.
    bool CommandEnabled(int id) {
        // A new update event reports disabled until a handler enables it, so a command that nobody
        // answers for gives false.
        wxUpdateUIEvent update(id);
        m_frame->ProcessWindowEvent(update);
        return update.GetEnabled();
    }

    void SendToFrame(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        m_frame->ProcessWindowEvent(command);
    }

    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameRouting, CommandsAreEnabledOnlyWhereATargetOfTheChainHandlesThem) {
    StartProgram();
    struct Case {
        const char* name;
        int command;
        bool enabled;
    };
    const Case cases[] = {
        {"the document handles it", ID_CREATE_DATABASE, true},
        {"the view handles it", ID_INSERT_TEXT, true},
        {"the view handles it", ID_INSERT_STAMP, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortcutEnabled(c.command), c.enabled) << c.name << ": " << c.command;
    // These commands are asked through the frame's update event, then again below through the
    // handler search, and both must agree.
    for (int later : {ID_TABLE_EDIT, ID_FINGERPRINT, ID_CAMERA})
        EXPECT_FALSE(CommandEnabled(later)) << "nobody handles it yet: " << later;

    // Frame, application and nobody, asked the way the catch-all asks.
    EXPECT_TRUE(m_frame->CommandHasHandler(ID_APP_EXIT)) << "the frame";
    EXPECT_TRUE(m_frame->CommandHasHandler(ID_APP_ABOUT)) << "the application";
    EXPECT_TRUE(m_frame->CommandHasHandler(ID_NEWDB_ACCESS2003)) << "the document";
    for (int later : {ID_TABLE_EDIT, ID_FINGERPRINT, ID_CAMERA})
        EXPECT_FALSE(m_frame->CommandHasHandler(later)) << later;

    wxMenu* file = m_frame->GetMenuBar()->GetMenu(0);
    // The menu sends the update events of its items to the frame, as it would when opened, so the
    // items' states are fresh when they are read.
    file->UpdateUI(m_frame);
    EXPECT_TRUE(file->IsEnabled(ID_APP_EXIT));
    EXPECT_TRUE(file->IsEnabled(ID_FILE_NEW));
}

TEST_F(MainFrameRouting, AHandlerAddedToTheDocumentOrViewLightsItsCommand) {
    StartProgram();
    // Both commands must be off first; otherwise their being enabled later would not show that the
    // new handlers caused it.
    ASSERT_FALSE(CommandEnabled(ID_CAMERA));
    ASSERT_FALSE(CommandEnabled(ID_FINGERPRINT));
    std::vector<std::string> log;
    Record(*m_doc, ID_CAMERA, log, "document");
    Record(*m_doc->m_pDesignView, ID_FINGERPRINT, log, "view");
    EXPECT_TRUE(CommandEnabled(ID_CAMERA));
    EXPECT_TRUE(CommandEnabled(ID_FINGERPRINT));

    // Card design is lit by the document's way back to design.
    wxUpdateUIEvent design(ID_CARD_DESIGN);
    m_frame->ProcessWindowEvent(design);
    EXPECT_TRUE(design.GetEnabled());
}

TEST_F(MainFrameRouting, PanesAndEditFieldsStayEnabledWhateverTheirIds) {
    StartProgram();
    // Ids nobody handles: on a pane holding a button, an edit field, and a lone button.
    wxWindow* host = m_frame->m_bars.m_wndTaskPane.GetWindow();
    // The three windows belong to the task pane's window, which deletes them with itself, so the
    // test keeps plain pointers. Their ids have no handler, so only the kind of window can decide
    // whether it stays enabled.
    auto* pane = new wxPanel(host, 4008);
    new wxButton(pane, wxID_ANY, "inner");
    auto* edit = new wxTextCtrl(host, 4074, "");
    auto* button = new wxButton(host, 4009, "command");
    m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(pane->IsEnabled());
    EXPECT_TRUE(edit->IsEnabled());
    EXPECT_FALSE(button->IsEnabled()) << "a command without a handler";
}

// The create command goes on to table design and binding: here they do nothing, so that
// no modal dialog waits for the operator.
class CNoDatabaseDialogs : public IDatabaseDialogs {
public:
    void DesignTables(const CString&, CDBInfo*, CTableInfo*) override {}
    void ChooseBoundTable(const CString&, CDBInfo*, CTableInfo*) override {}
    // Answers as if the operator had cancelled, so no connection is set up.
    int ConnectSqlServer(CString&, CDBInfo*, CTableInfo*, CTableInfo*, BYTE&) override {
        return IDCANCEL;
    }
};

TEST_F(MainFrameRouting, ARealClickOnAShortcutReachesTheDocumentsHandler) {
    CScriptedPromptService prompts;
    StartProgram();
    CNoDatabaseDialogs noDialogs;
    // The call returns the dialogs installed before, which are put back once the click has been
    // handled.
    IDatabaseDialogs* installed = InstallDatabaseDialogs(&noDialogs);
    wxButton* button = ShortcutButton(ID_CREATE_DATABASE);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), U8("创建库"));
    // A disabled button ignores clicks, so this separates a wrong state from a click that got
    // lost.
    ASSERT_TRUE(ShortcutEnabled(ID_CREATE_DATABASE));

    wxUIActionSimulator mouse;
    // Half the size added to the top left corner gives the middle of the button. The pointer's
    // arrival is settled before the click, so that the press meets a button that knows the pointer
    // is over it.
    mouse.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    Settle();
    mouse.MouseClick();
    Settle();
    // The document's create command asks where to put the new database.
    InstallDatabaseDialogs(installed);
    ASSERT_FALSE(prompts.Prompted().empty()) << "the click reached no handler";
    EXPECT_EQ(prompts.Prompted().front().kind, CScriptedPromptService::Kind::Files);
}

TEST_F(MainFrameRouting, AClickOnAPageCaptionOpensThatPage) {
    StartProgram();
    CShortcutsBar* bar = m_frame->m_wndShortcutsBar;
    // The click must change the page, so the test has to begin on another one than page 1.
    ASSERT_EQ(bar->GetSelectedPage(), 0u);
    wxButton* caption = bar->GetPageButton(1);
    EXPECT_EQ(caption->GetLabel(), U8("版面对齐"));
    wxUIActionSimulator mouse;
    mouse.MouseMove(caption->GetScreenRect().GetPosition() + caption->GetSize() / 2);
    Settle();
    mouse.MouseClick();
    Settle();
    EXPECT_EQ(bar->GetSelectedPage(), 1u);
    // Only the buttons of the open page are on the screen: aligning belongs to page 1, inserting
    // text to page 0.
    EXPECT_TRUE(ShortcutButton(ID_ALIGN_LEFT)->IsShownOnScreen());
    EXPECT_FALSE(ShortcutButton(ID_INSERT_TEXT)->IsShownOnScreen());
}

TEST_F(MainFrameRouting, TheViewOfThePageOnShowComesFirst) {
    StartProgram();
    wxView* design = m_doc->m_pDesignView;
    // A second view of the same document, from the production template; it becomes the current
    // view as soon as it is made.
    wxView* production = m_app->m_pProductionTemplate->CreateView(m_doc);
    ASSERT_NE(production, nullptr);
    Settle();
    std::vector<std::string> log;
    Record(*design, ID_IMAGE_LOAD, log, "design");
    Record(*production, ID_IMAGE_LOAD, log, "production");

    EXPECT_EQ(m_app->GetDocManager()->GetCurrentView(), production);
    SendToFrame(ID_IMAGE_LOAD);
    // Brings the design page back to the front, so the same command sent again must now reach the
    // other view.
    m_frame->ShowChildFrame(static_cast<CChildFrame*>(design->GetFrame()));
    SendToFrame(ID_IMAGE_LOAD);
    // Two commands give two entries, so the view that is not on show got neither of them and no
    // command was handled twice.
    EXPECT_EQ(log, (std::vector<std::string>{"production", "design"}));
    EXPECT_EQ(m_frame->GetDocumentTabs()->GetPageCount(), 1u) << "one tab per document";

    // A second document has its own tab; the tab on show gives the active view.
    m_app->GetDocManager()->CreateNewDocument();
    Settle();
    ASSERT_EQ(m_frame->GetDocumentTabs()->GetPageCount(), 2u);
    EXPECT_NE(m_app->GetDocManager()->GetCurrentDocument(), m_doc);
    // Choosing the tab must also activate the view behind it, and that is the design view shown
    // last for the first document.
    m_frame->GetDocumentTabs()->SetSelection(0);
    Settle();
    EXPECT_EQ(m_app->GetDocManager()->GetCurrentView(), design);
}

TEST_F(MainFrameRouting, ClosingATabClosesItsDocument) {
    StartProgram();
    m_app->GetDocManager()->CreateNewDocument();
    Settle();
    wxAuiNotebook* tabs = m_frame->GetDocumentTabs();
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(0), "Orvantis1");
    EXPECT_EQ(tabs->GetPageText(1), "Orvantis2");

    // The event a tab's close button would send, with the page to close given by its index: 1 is
    // the second document.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, tabs->GetId());
    close.SetSelection(1);
    close.SetEventObject(tabs);
    tabs->GetEventHandler()->ProcessEvent(close);
    Settle();
    EXPECT_EQ(tabs->GetPageCount(), 1u);
    ASSERT_EQ(m_app->GetDocManager()->GetDocuments().size(), 1u);
    // The first document must be the one left, with its view active again, so that later commands
    // have a target.
    EXPECT_EQ(m_app->GetDocManager()->GetDocuments().front(), m_doc);
    EXPECT_EQ(m_app->GetDocManager()->GetCurrentView(), m_doc->m_pDesignView);
}

TEST_F(MainFrameRouting, ADroppedCardDocumentOpensInATabOfItsOwn) {
    const std::string path = m_files.File("dropped.qelmap");
    CScriptedPromptService prompts;
    StartProgram([&] { WriteCardDocument(path); });
    // The event owns the names it carries.
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, new wxString[1]{CString::FromUTF8(path)});
    m_frame->ProcessWindowEvent(drop);
    Settle();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front();
    wxAuiNotebook* tabs = m_frame->GetDocumentTabs();
    // The document made at start keeps its tab, and the dropped one adds the second and is
    // selected.
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(tabs->GetSelection()), "dropped.qelmap");
    EXPECT_EQ(m_app->GetDocManager()->GetCurrentDocument()->GetFilename(), CString::FromUTF8(path));
}

TEST_F(MainFrameRouting, UndoStepsGoToTheDocumentOfTheActiveView) {
    StartProgram();
    const int before = m_doc->m_undo.m_nCurrent;
    m_frame->SaveUndoStep();
    EXPECT_EQ(m_doc->m_undo.m_nCurrent, before + 1);
    EXPECT_TRUE(m_doc->IsModified()) << "an undo step is an edit to save";

    // With the change mark cleared the document closes without a question about saving.
    m_doc->Modify(false);
    m_app->GetDocManager()->CloseDocuments(true);
    // Closing deletes the document, so the fixture's pointer to it must not be used again.
    m_doc = nullptr;
    Settle();
    m_frame->SaveUndoStep();  // no view: nothing to snapshot
    EXPECT_EQ(m_frame->GetDocumentTabs()->GetPageCount(), 0u);
}

TEST_F(MainFrameRouting, ThePropertyBarCommandTogglesThePaneWithItsCheck) {
    StartProgram();
    wxWindow* pane = m_frame->m_bars.m_wndTaskPane.GetWindow();
    ASSERT_NE(pane, nullptr);
    // The pane is shown at start, so the first command hides it and the second shows it again. The
    // check mark is asked for after each one and must follow the pane.
    for (bool shownAfter : {false, true}) {
        SendToFrame(ID_VIEW_PROPERTY_BAR);
        Settle();
        EXPECT_EQ(pane->IsShown(), shownAfter);
        wxUpdateUIEvent check(ID_VIEW_PROPERTY_BAR);
        m_frame->ProcessWindowEvent(check);
        EXPECT_EQ(check.GetChecked(), shownAfter);
    }
}

}  // namespace
