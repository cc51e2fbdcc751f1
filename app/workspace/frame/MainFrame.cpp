/*
 * Runs the main window, where a notebook holds a tab for each open document and each tab is a book
 * whose pages are the frames of that document's views. When a page is shown or destroyed, the view
 * then visible is activated, and commands are routed from there. Commands without an update
 * handler of their own are enabled by searching the routing chain for a handler. LoadFrame has to
 * succeed before the rest is used, since it creates the panes and the notebook. Preview and table
 * edit, marked by two flags, hold back closing and the return to design.
 */
#include "app/workspace/frame/MainFrame.h"

#include "app/workspace/document/PropertyPane.h"

#include <wx/aui/auibook.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/simplebook.h>
#include <wx/utils.h>

#include "app/res/FrameArtwork.h"
#include "app/res/ProgramIcon.h"
#include "app/res/Resource.h"
#include "app/res/StringTable.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/dialogs/AboutDlg.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/CommandTargets.h"
#include "app/workspace/frame/EditFocus.h"
#include "app/workspace/frame/HelpTopics.h"
#include "app/workspace/frame/Looks.h"
#include "app/workspace/frame/ShortcutsBar.h"
#include "common/imaging/ImageOper.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/VisualTheme.h"

namespace {

constexpr const char* kWorkspace = "Workspace";
constexpr const char* kShortcutsPane = "Shortcuts";
constexpr const char* kDocumentsPane = "Documents";

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrame)
    EVT_CHAR_HOOK(CMainFrame::OnCharHook)
    EVT_MENU_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFileCount - 1, CMainFrame::OnRecentFile)
    EVT_MENU(ID_APP_EXIT, CMainFrame::OnExit)
    EVT_DROP_FILES(CMainFrame::OnDropFiles)
    EVT_MENU_RANGE(ID_LOOK_GREY, ID_LOOK_BLUE, CMainFrame::OnLook)
    EVT_UPDATE_UI_RANGE(ID_LOOK_GREY, ID_LOOK_BLUE, CMainFrame::OnUpdateLook)
    EVT_MENU_RANGE(ID_HELP_DESIGN, ID_HELP_ABOUT, CMainFrame::OnHelpTopic)
    EVT_MENU(ID_CARD_DESIGN, CMainFrame::OnCardDesignCommand)
    EVT_UPDATE_UI(ID_CARD_DESIGN, CMainFrame::OnUpdateCardDesign)
    EVT_MENU(ID_VIEW_PROPERTY_BAR, CMainFrame::OnViewPropertyBar)
    EVT_UPDATE_UI(ID_VIEW_PROPERTY_BAR, CMainFrame::OnUpdateViewPropertyBar)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, CMainFrame::OnTabChanged)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, CMainFrame::OnTabClose)
    EVT_BOOKCTRL_PAGE_CHANGED(wxID_ANY, CMainFrame::OnBookPageChanged)
    // Last: every command no handler above or in the chain answered.
    EVT_UPDATE_UI_RANGE(1, 0x7FFF, CMainFrame::OnUpdateCommand)
wxEND_EVENT_TABLE()
// clang-format on

CMainFrame::~CMainFrame() {
    // Reverses LoadFrame, which starts the thread last, once the panes exist.
    m_readerThread.Stop();
    // The installed pointers refer to members of this frame. Each is cleared only while it still
    // does, so one installed from elsewhere is kept.
    if (ThePropertyPane() == &m_bars.m_wndTaskPane)
        InstallPropertyPane(nullptr);
    if (TheTemplatePasswordEdit() == &m_bars)
        InstallTemplatePasswordEdit(nullptr);
    delete m_pWorkspacePicture;
    // The layout manager hooks itself into the frame's event handling and must let go before the
    // window is destroyed.
    m_aui.UnInit();
}

// The order matters: the bars come first because the property pane, the password edit and
// ApplyLook use them. A false result leaves the frame partly built.
bool CMainFrame::LoadFrame(int resourceId, wxDocManager* manager) {
    if (!Create(manager, nullptr, wxID_ANY, LoadResString(resourceId), wxDefaultPosition,
                wxSize(1024, 768)))
        return false;
    // Bound after the document frame's own close handler, so that it runs first.
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    // Skipping lets the other idle handlers, wx's own among them, run as well.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        m_bars.UpdateStatusPanes(this);
        event.Skip();
    });
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(ProgramIconImage(48)));
    SetIcon(icon);
    BuildMenuBar(manager);
    m_aui.SetManagedWindow(this);
    if (!m_bars.Create(this, m_aui))
        return false;
    SetAcceleratorTable(MainFrameAccelerators());
    InstallPropertyPane(&m_bars.m_wndTaskPane);
    InstallTemplatePasswordEdit(&m_bars);
    // With nothing stored this reads 0, which LookIdFromProfile turns into the default look 4211.
    m_nLookId = LookIdFromProfile(TheProfile().GetProfileInt(kWorkspace, "styleid", 0));
    // The shortcuts bar does not exist yet, so ApplyLook passes over it and CreateShortcutsBar
    // sets its colour.
    ApplyLook();
    if (!CreateShortcutsBar())
        return false;
    m_wndDocuments = new wxAuiNotebook(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
    m_aui.AddPane(m_wndDocuments, wxAuiPaneInfo().Name(kDocumentsPane).CenterPane());
    // AddPane only registers a pane; this call lays out the ones added so far.
    m_aui.Update();
    m_readerThread.Start();
    return true;
}

// The member is set only after Create succeeds, so a non-null m_wndShortcutsBar is a finished bar.
bool CMainFrame::CreateShortcutsBar() {
    auto* bar = new CShortcutsBar;
    if (!bar->Create(this, IDC_SHORTCUTS_BAR, ShortcutsPages())) {
        delete bar;
        return false;
    }
    m_wndShortcutsBar = bar;
    bar->SetBackgroundColour(CurrentVisualTheme().background);
    m_aui.AddPane(bar, wxAuiPaneInfo()
                           .Name(kShortcutsPane)
                           .Caption("Shortcuts")
                           .Left()
                           .BestSize(90, -1)
                           .MinSize(90, -1)
                           .CloseButton(false));
    return true;
}

void CMainFrame::BuildMenuBar(wxDocManager* manager) {
    auto* file = new wxMenu;
    file->Append(ID_FILE_NEW, wxString::FromUTF8("新建(&N)\tCtrl+N"));
    file->Append(ID_FILE_OPEN, wxString::FromUTF8("打开(&O)...\tCtrl+O"));
    file->AppendSeparator();
    auto* recent = new wxMenu;
    file->AppendSubMenu(recent, wxString::FromUTF8("最近打开的文件"));
    // Registering the submenu keeps it in step with files opened later; the next call fills in
    // those already in the history.
    manager->FileHistoryUseMenu(recent);
    manager->FileHistoryAddFilesToMenu(recent);
    file->AppendSeparator();
    file->Append(ID_APP_EXIT, wxString::FromUTF8("退出(&X)"));

    auto* help = new wxMenu;
    help->Append(ID_APP_ABOUT, wxString::FromUTF8("关于(&A)..."));

    auto* bar = new wxMenuBar;
    bar->Append(file, wxString::FromUTF8("文件(&F)"));
    bar->Append(help, wxString::FromUTF8("帮助(&H)"));
    SetMenuBar(bar);
}

// Documents and their child frames

wxWindow* CMainFrame::FindDocumentBook(const wxDocument* document) const {
    for (size_t i = 0; i < m_wndDocuments->GetPageCount(); ++i) {
        auto* book = static_cast<wxSimplebook*>(m_wndDocuments->GetPage(i));
        // Any page would tell the document, as a book holds the frames of just one. A book still
        // without pages is passed over.
        if (book->GetPageCount() > 0 &&
            static_cast<CChildFrame*>(book->GetPage(0))->GetDocument() == document)
            return book;
    }
    return nullptr;
}

// The first view of a document opens its tab; later ones, such as the production view, become
// further pages of the same book.
CChildFrame* CMainFrame::CreateChildFrame(wxDocument* document, wxView* view) {
    auto* book = static_cast<wxSimplebook*>(FindDocumentBook(document));
    if (!book) {
        book = new wxSimplebook(m_wndDocuments);
        // The tab exists for a moment with an empty book. GetActiveChildFrame gives null for it,
        // which ActivateShownView tolerates.
        m_wndDocuments->AddPage(book, document->GetUserReadableName());
    }
    auto* child = new CChildFrame(book, document, view);
    book->AddPage(child, wxString());
    return child;
}

void CMainFrame::DestroyChildFrame(CChildFrame* child) {
    auto* book = static_cast<wxSimplebook*>(child->GetParent());
    const int page = book->FindPage(child);
    // RemovePage detaches the window without deleting it, because Destroy below does that;
    // DeletePage here would destroy the frame twice.
    if (page != wxNOT_FOUND)
        book->RemovePage(page);
    child->Destroy();
    // With the last frame gone the tab goes too, and DeletePage destroys the book along with it.
    if (book->GetPageCount() == 0) {
        const int tab = m_wndDocuments->GetPageIndex(book);
        if (tab != wxNOT_FOUND)
            m_wndDocuments->DeletePage(tab);
    }
    ActivateShownView();
}

void CMainFrame::ShowChildFrame(CChildFrame* child) {
    auto* book = static_cast<wxSimplebook*>(child->GetParent());
    // ChangeSelection sends no page event, so the view has to be activated by the explicit call at
    // the end.
    book->ChangeSelection(book->FindPage(child));
    m_wndDocuments->SetSelection(m_wndDocuments->GetPageIndex(book));
    ActivateShownView();
}

// Gives null before LoadFrame has made the notebook, with no tab open, and for a book without a
// page.
CChildFrame* CMainFrame::GetActiveChildFrame() const {
    if (!m_wndDocuments || m_wndDocuments->GetSelection() == wxNOT_FOUND)
        return nullptr;
    auto* book = static_cast<wxSimplebook*>(m_wndDocuments->GetCurrentPage());
    return static_cast<CChildFrame*>(book->GetCurrentPage());
}

void CMainFrame::SetChildFrameTitle(CChildFrame* child, const wxString& title) {
    auto* book = child->GetParent();
    const int tab = m_wndDocuments->GetPageIndex(book);
    // Only the first page names the tab, so a production view opened later does not rename it.
    if (tab != wxNOT_FOUND && static_cast<wxSimplebook*>(book)->GetPage(0) == child)
        m_wndDocuments->SetPageText(tab, title);
}

// Keeps the document manager's current view the same as the visible one; SaveUndoStep and the
// command routing start from that view.
void CMainFrame::ActivateShownView() {
    CChildFrame* child = GetActiveChildFrame();
    if (child && child->GetView())
        child->GetView()->Activate(true);
}

void CMainFrame::OnTabChanged(wxAuiNotebookEvent& event) {
    ActivateShownView();
    event.Skip();
}

void CMainFrame::OnBookPageChanged(wxBookCtrlEvent& event) {
    ActivateShownView();
    event.Skip();
}

void CMainFrame::OnTabClose(wxAuiNotebookEvent& event) {
    // The tab goes with its document, once the document agreed to close.
    event.Veto();
    auto* book = static_cast<wxSimplebook*>(m_wndDocuments->GetPage(event.GetSelection()));
    wxDocument* document = static_cast<CChildFrame*>(book->GetPage(0))->GetDocument();
    // Deferred because closing the document deletes the very tab whose event is being handled.
    CallAfter([this, document] { GetDocumentManager()->CloseDocument(document); });
}

// Routing

bool CMainFrame::CommandHasHandler(int id) const {
    // These are the targets a menu command passes through. GetAnyUsableView falls back to the view
    // of a sole open document when no view is current.
    wxDocManager* manager = GetDocumentManager();
    wxView* view = manager ? manager->GetAnyUsableView() : nullptr;
    const wxDocument* document = view ? view->GetDocument() : nullptr;
    return AnyHandlesCommand({view, document, manager, this, wxTheApp}, id);
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
    const int id = event.GetId();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    // Panes (windows that hold others) and edit fields are no commands; and where the
    // application has an update handler, it decides.
    const bool pane =
        window && (!dynamic_cast<wxControl*>(window) || !window->GetChildren().empty());
    // The application comes after the frame in the routing, so without the last test this
    // catch-all would answer before the application's own update handler. Skipping hands the event
    // on.
    if (!IsProgramCommandId(id) || pane || IsEditableControl(window) ||
        HandlesEvent(*wxTheApp, wxEVT_UPDATE_UI, id)) {
        event.Skip();
        return;
    }
    event.Enable(CommandHasHandler(id));
}

// Overridden because the refusal must come before the routing offers the command to the view and
// the document; a handler in the frame's table would be too late.
bool CMainFrame::ProcessEvent(wxEvent& event) {
    // An accelerator of the key being typed: left unhandled, the key goes on to the edit
    // control, which uses it on its own text.
    if (m_nCommandLeftToControl != wxID_NONE && event.GetEventType() == wxEVT_MENU &&
        event.GetId() == m_nCommandLeftToControl)
        return false;
    return wxDocParentFrame::ProcessEvent(event);
}

// Sees each key before the focused window does. A text editing key typed into an edit control is
// kept from becoming a command; otherwise a few fixed keys are turned into commands here.
void CMainFrame::OnCharHook(wxKeyEvent& event) {
    event.Skip();  // every key goes on to the window with the focus
    m_nCommandLeftToControl = wxID_NONE;
    const bool editing = FocusIsInEditableControl();
    if (editing && IsTextEditingKey(event)) {
        // If the table maps Ctrl+Z to a command, for example, that command's id is noted here and
        // ProcessEvent refuses it while this key is being handled.
        if (const wxAcceleratorTable* table = GetAcceleratorTable())
            m_nCommandLeftToControl = const_cast<wxAcceleratorTable*>(table)->GetCommand(event);
        // Runs once the current key has been dealt with, so that the same command chosen from a
        // menu afterwards works again.
        CallAfter([this] { m_nCommandLeftToControl = wxID_NONE; });
        return;
    }
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    int command = wxID_NONE;
    // Delete and Ctrl+A need their exact modifiers, while F9 and F8 act whatever modifiers are
    // held.
    if (key == WXK_DELETE && modifiers == wxMOD_NONE)
        command = ID_DELETE_SELECTION;
    else if (key == 'A' && modifiers == wxMOD_CONTROL)
        command = ID_SELECT_ALL;
    else if (key == WXK_F9)
        command = ID_CARD_PRODUCTION;
    else if (key == WXK_F8 && CommandHasHandler(ID_RETURN_TO_DESIGN))
        OnCardDesign();
    if (command != wxID_NONE) {
        wxCommandEvent sent(wxEVT_MENU, command);
        sent.SetEventObject(this);
        ProcessWindowEvent(sent);
    }
}

// Frame operations

void CMainFrame::SaveUndoStep() {
    // Does nothing without a current view or when its document is of another class.
    wxView* view = GetDocumentManager()->GetCurrentView();
    if (auto* doc = view ? wxDynamicCast(view->GetDocument(), CVellinoDoc) : nullptr)
        doc->CommitEdit();
}

void CMainFrame::ShowPropertyBar(BOOL show) {
    wxWindow* pane = m_bars.m_wndTaskPane.GetWindow();
    if (!pane)
        return;
    // The pane stays registered while hidden, so showing it again needs no new AddPane. The change
    // takes effect at Update.
    m_aui.GetPane(pane).Show(show != FALSE);
    m_aui.Update();
    if (show)
        pane->SetFocus();
}

void CMainFrame::ShowShortcutsBar(BOOL show) {
    m_aui.GetPane(m_wndShortcutsBar).Show(show != FALSE);
    m_aui.Update();
}

void CMainFrame::AddDataPaneSaveGroup() {
    m_bars.m_wndTaskPane.AddSaveGroup();
}

void CMainFrame::AddDataPaneImageGroup() {
    m_bars.m_wndTaskPane.AddImageImportGroup();
}

void CMainFrame::OnViewPropertyBar(wxCommandEvent&) {
    wxWindow* pane = m_bars.m_wndTaskPane.GetWindow();
    ShowPropertyBar(pane && !m_aui.GetPane(pane).IsShown());
}

void CMainFrame::OnUpdateViewPropertyBar(wxUpdateUIEvent& event) {
    wxWindow* pane = m_bars.m_wndTaskPane.GetWindow();
    event.Check(pane && m_aui.GetPane(pane).IsShown());
}

// Resets the ribbon and the task pane, then sends ID_RETURN_TO_DESIGN through the normal routing
// for the document's part. Preview and table edit have to be closed first.
void CMainFrame::OnCardDesign() {
    if (m_bPreviewActive || m_bTableEditOpen)
        return;
    m_bars.ShowDesignCategories();
    m_bars.m_wndTaskPane.ResetPane();
    wxCommandEvent returnToDesign(wxEVT_MENU, ID_RETURN_TO_DESIGN);
    returnToDesign.SetEventObject(this);
    ProcessWindowEvent(returnToDesign);
}

void CMainFrame::OnCardDesignCommand(wxCommandEvent&) {
    OnCardDesign();
}

void CMainFrame::OnUpdateCardDesign(wxUpdateUIEvent& event) {
    // The way back to design is the document's: until it handles it, there is none.
    event.Enable(CommandHasHandler(ID_RETURN_TO_DESIGN));
}

// Looks

void CMainFrame::ApplyLook() {
    // Reset before the new look is read, so a look without a picture leaves the pointer null
    // instead of keeping the old one.
    delete m_pWorkspacePicture;
    m_pWorkspacePicture = nullptr;
    const CLookStyle& look = LookStyleFor(m_nLookId);
    if (look.pictureId) {
        RegisterFrameArtwork();
        m_pWorkspacePicture = new CImageOper;
        m_pWorkspacePicture->LoadFromResource(look.pictureId, "PNG");
    }
    // The default colour stands in until a custom one is chosen. ThemeForLook ignores this value
    // for the other looks.
    const wxColour custom =
        m_bars.m_crLookColor.IsOk() ? m_bars.m_crLookColor : m_bars.m_crDefaultLook;
    SetVisualTheme(ThemeForLook(m_nLookId, custom));
    // GetRGB packs red into the lowest byte: red 255, green 128, blue 0 is stored as 33023. No
    // packed colour is negative, so -1 can mark that none was chosen.
    if (m_nLookId == kCustomLookId)
        TheProfile().WriteProfileInt(
            kWorkspace, "LookColor",
            m_bars.m_crLookColor.IsOk() ? static_cast<int>(m_bars.m_crLookColor.GetRGB()) : -1);
    TheProfile().WriteProfileInt(kWorkspace, "styleid", m_nLookId);
    // The bar's ground only: its buttons keep the desktop's own look, greyed when disabled.
    if (m_wndShortcutsBar)
        m_wndShortcutsBar->SetBackgroundColour(CurrentVisualTheme().background);
    Refresh();
}

// The menu ids of the looks are the look ids themselves, so the event's id is stored without
// translation.
void CMainFrame::OnLook(wxCommandEvent& event) {
    if (event.GetId() == m_nLookId)
        return;
    m_nLookId = event.GetId();
    ApplyLook();
}

void CMainFrame::OnUpdateLook(wxUpdateUIEvent& event) {
    event.Check(event.GetId() == m_nLookId);
}

// Help

void CMainFrame::OnHelpTopic(wxCommandEvent& event) {
    // The about command is the end of the handled id range and has a dialog instead of a file.
    if (event.GetId() == ID_HELP_ABOUT) {
        CAboutNewDlg dialog(this);
        dialog.ShowModal();
        return;
    }
    const CString path = HelpTopicPath(event.GetId());
    if (!path.empty())
        wxLaunchDefaultApplication(path);  // a missing file is the desktop's to report
}

// Closing and the rest

void CMainFrame::OnClose(wxCloseEvent& event) {
    // Each close request ends one thing: the preview, else the table edit, else the program. The
    // first two veto the event, so the user has to close again to leave.
    if (m_bPreviewActive) {
        // The preview closes instead of the program.
        wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, AFX_ID_PREVIEW_CLOSE));
        event.Veto();
        return;
    }
    if (m_bTableEditOpen) {
        wxCommandEvent closeGrid(wxEVT_MENU, ID_TABLE_EDIT_CLOSE);
        closeGrid.SetEventObject(this);
        ProcessWindowEvent(closeGrid);
        event.Veto();
        return;
    }
    if (m_pCameraDlg)
        m_pCameraDlg = nullptr;  // the camera window's class comes with photo intake
    ShowShortcutsBar(TRUE);
    event.Skip();  // the document frame asks to save each modified document
}

void CMainFrame::OnRecentFile(wxCommandEvent& event) {
    wxDocManager* manager = GetDocumentManager();
    const size_t index = static_cast<size_t>(event.GetId() - ID_FILE_MRU_FILE1);
    // The id range is fixed at kRecentFileCount while the history may be shorter. The first id
    // gives index 0, so ID_FILE_MRU_FILE1 + 2 is the third file.
    if (index >= manager->GetHistoryFilesCount())
        return;
    const wxString path = manager->GetHistoryFile(index);
    // CreateDocument returns null when the file cannot be opened, and the entry is then dropped
    // from the history.
    if (!manager->CreateDocument(path, wxDOC_SILENT))
        manager->RemoveFileFromHistory(index);
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
    // Files are opened one by one, and a failure does not stop the rest.
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        GetDocumentManager()->CreateDocument(event.GetFiles()[i], wxDOC_SILENT);
}

void CMainFrame::OnExit(wxCommandEvent&) {
    // Goes through OnClose, so an open preview or table edit holds back this command too.
    Close();
}
