#include "app/workspace/application/VellinoApp.h"

#include <wx/cmdline.h>
#include <wx/display.h>
#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/tooltip.h>

#include "app/database/BCGPDBGridDemoView.h"
#include "app/database/DatabaseDialogService.h"
#include "app/production/CreateCardView.h"
#include "app/res/Resource.h"
#include "app/res/StringTable.h"
#include "app/workspace/application/FileAssociation.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/dialogs/AboutDlg.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "common/ProgramFolder.h"
#include "common/SystemHelpers.h"
#include "platform/ui/ProfileStore.h"

namespace {

constexpr const char* kRecentFileSection = "/Recent File List";

// The recent-file list holds four entries, numbered with the framework's command ids.
class CVellinoDocManager : public wxDocManager {
public:
    wxFileHistory* OnCreateFileHistory() override {
        return new wxFileHistory(kRecentFileCount, ID_FILE_MRU_FILE1);
    }

    // Untitled documents are named after the template's document name: "Orvantis1", ...
    wxString MakeNewDocumentName() override {
        return TemplateStringField(IDR_VellinoTYPE, 1) + wxString::Format("%d", ++m_untitledCount);
    }

private:
    int m_untitledCount = 0;
};

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CVellinoApp, wxApp)
    EVT_MENU(ID_APP_ABOUT, CVellinoApp::OnAppAbout)
    EVT_MENU(ID_FILE_NEW, CVellinoApp::OnFileNew)
    EVT_MENU(ID_FILE_OPEN, CVellinoApp::OnFileOpen)
wxEND_EVENT_TABLE()
// clang-format on

CVellinoApp& TheVellinoApp() {
    return *wxStaticCast(wxTheApp, CVellinoApp);
}

CVellinoApp::CVellinoApp() {
    SetAppName("Vellino");
    SetAppDisplayName(LoadResString(AFX_IDS_APP_TITLE));
}

CVellinoApp::~CVellinoApp() = default;

void CVellinoApp::OnInitCmdLine(wxCmdLineParser& parser) {
    parser.AddParam("document", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CVellinoApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (parser.GetParamCount() > 0)
        m_strShellFile = parser.GetParam(0);
    return true;
}

bool CVellinoApp::OnInit() {
    if (InitInstance())
        return true;
    ShutDown();  // the framework calls no OnExit after a failed start
    return false;
}

bool CVellinoApp::InitInstance() {
    // Common controls, OLE, the control container and GDI+ have nothing to start here:
    // GTK brings its controls, and pictures are decoded by wx's image handlers.
    if (!wxApp::OnInit())
        return false;  // parses the command line
    wxInitAllImageHandlers();
    InstallPasswordPrompt(&m_passwordPrompt);
    static CDatabaseDialogService databaseDialogs;
    InstallDatabaseDialogs(&databaseDialogs);
    InstallCardSizeDialog(&m_cardSizePrompt);

    RegisterDll(QuotePathForRegistration(GetExeFolder() + "CanonOcx/canonocx.ocx"));
    RegisterFileType();
    SetRegistryKey(wxString::FromUTF8(kRegistryKey));
    LoadStdProfileSettings(kRecentFileCount);
    if (!AddDocTemplates())
        return false;
    wxToolTip::Enable(true);

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, m_docManager.get())) {
        delete frame;
        return false;
    }
    m_mainFrame = frame;
    SetTopWindow(m_mainFrame);

    if (!ProcessShellCommand())
        return false;

    // Without a window manager a maximize request is never answered: cover the
    // work area first, so the frame fills the screen either way.
    m_mainFrame->SetSize(wxGetClientDisplayRect());
    m_mainFrame->Maximize();
    m_mainFrame->Show();
    m_mainFrame->DragAcceptFiles(true);
    return true;
}

void CVellinoApp::RegisterFileType() {
    ::RegisterFileType(wxStandardPaths::Get().GetExecutablePath(), DefaultFileAssociationPaths());
}

void CVellinoApp::SetRegistryKey(const CString& key) {
    SetProfileStore(
        std::make_unique<CProfileStore>(DefaultProfileFolder(), key, GetAppDisplayName()));
}

void CVellinoApp::LoadStdProfileSettings(int) {
    m_docManager = std::make_unique<CVellinoDocManager>();
    wxConfigBase& config = TheProfile().Config();
    config.SetPath(kRecentFileSection);
    m_docManager->FileHistoryLoad(config);
    config.SetPath("/");
}

bool CVellinoApp::AddDocTemplates() {
    const CString documentName = TemplateStringField(IDR_VellinoTYPE, 1);
    const CString typeName = TemplateStringField(IDR_VellinoTYPE, 5);
    // The design template is the only one in the manager's list, so New, Open, the
    // recent files and dropped files all create design documents.
    new wxDocTemplate(m_docManager.get(), documentName, "*.qelmap", "", "qelmap", typeName,
                      "CVellinoView", CLASSINFO(CVellinoDoc), CLASSINFO(CVellinoView),
                      wxTEMPLATE_VISIBLE);

    auto hidden = [&](wxClassInfo* viewClass, const char* viewName) {
        auto* t =
            new wxDocTemplate(m_docManager.get(), documentName, "", "", "", typeName, viewName,
                              CLASSINFO(CVellinoDoc), viewClass, wxTEMPLATE_INVISIBLE);
        m_docManager->DisassociateTemplate(t);
        return std::unique_ptr<wxDocTemplate>(t);
    };
    m_productionTemplate = hidden(CLASSINFO(CCreateCardView), "CCreateCardView");
    m_tableEditTemplate = hidden(CLASSINFO(CBCGPDBGridDemoView), "CBCGPDBGridDemoView");
    m_pProductionTemplate = m_productionTemplate.get();
    m_pTableEditTemplate = m_tableEditTemplate.get();
    return true;
}

bool CVellinoApp::ProcessShellCommand() {
    if (m_strShellFile.empty())
        return m_docManager->CreateNewDocument() != nullptr;
    return m_docManager->CreateDocument(m_strShellFile, wxDOC_SILENT) != nullptr;
}

int CVellinoApp::OnExit() {
    ShutDown();
    return wxApp::OnExit();
}

void CVellinoApp::ShutDown() {
    if (m_docManager) {
        // The frames are gone by now; closing the documents writes their settings.
        m_docManager->CloseDocuments(true);
        wxConfigBase& config = TheProfile().Config();
        config.DeleteGroup(kRecentFileSection);
        config.SetPath(kRecentFileSection);
        m_docManager->FileHistorySave(config);
        config.SetPath("/");
        TheProfile().Flush();
    }
    m_pProductionTemplate = nullptr;
    m_pTableEditTemplate = nullptr;
    m_productionTemplate.reset();
    m_tableEditTemplate.reset();
    if (m_mainFrame)
        m_mainFrame->ForgetDocumentManager();
    m_docManager.reset();
    InstallPasswordPrompt(nullptr);
    InstallDatabaseDialogs(nullptr);
    InstallCardSizeDialog(nullptr);
    if (m_mainFrame)
        m_mainFrame->Destroy();
}

void CVellinoApp::OnAppAbout(wxCommandEvent&) {
    CAboutDlg dialog(m_mainFrame);
    dialog.ShowModal();
}

void CVellinoApp::OnFileNew(wxCommandEvent&) {
    m_docManager->CreateNewDocument();
}

void CVellinoApp::OnFileOpen(wxCommandEvent&) {
    m_docManager->CreateDocument(CString(), 0);
}
