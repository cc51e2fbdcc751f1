#pragma once
// The application object: start-up, the three document templates, shut-down.

#include <memory>

#include <wx/app.h>
#include <wx/weakref.h>

#include "app/workspace/dialogs/DlgSize.h"
#include "app/workspace/dialogs/DocCodeDlg.h"
#include "app/workspace/frame/MainFrame.h"
#include "platform/core/CString.h"

class wxDocManager;
class wxDocTemplate;
class wxCmdLineParser;

inline constexpr const char* kRegistryKey = "应用程序向导生成的本地应用程序";
inline constexpr int kRecentFileCount = 4;

class CVellinoApp : public wxApp {
public:
    CVellinoApp();
    ~CVellinoApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    wxDocManager* GetDocManager() const { return m_docManager.get(); }
    CMainFrame* GetMainFrame() const { return m_mainFrame; }

    // Frames of further kinds on an existing document; never offered by New or Open.
    wxDocTemplate* m_pProductionTemplate = nullptr;
    wxDocTemplate* m_pTableEditTemplate = nullptr;

    void OnAppAbout(wxCommandEvent& event);
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);

private:
    bool InitInstance();
    void RegisterFileType();
    void SetRegistryKey(const CString& key);
    void LoadStdProfileSettings(int recentFileCount);  // the count is the manager's
    bool AddDocTemplates();
    bool ProcessShellCommand();
    void ShutDown();

    std::unique_ptr<wxDocManager> m_docManager;
    std::unique_ptr<wxDocTemplate> m_productionTemplate;
    std::unique_ptr<wxDocTemplate> m_tableEditTemplate;
    wxWeakRef<CMainFrame> m_mainFrame;  // the framework deletes it when it closes
    CString m_strShellFile;
    CDocCodePrompt m_passwordPrompt;
    CDlgSizePrompt m_cardSizePrompt;

    wxDECLARE_EVENT_TABLE();
};

CVellinoApp& TheVellinoApp();
