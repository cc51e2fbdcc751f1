#pragma once
// The main frame: the ribbon at the top, the shortcuts bar at the left, the task pane at
// the right and the documents in the centre, one tab per document. A document's design,
// production and table-edit frames are pages of one book inside its tab; the view of
// the page on show is the active view, first in the routing of every command.

#include <wx/aui/aui.h>
#include <wx/docview.h>

#include <memory>

#include "app/production/RFCardReader.h"
#include "app/workspace/frame/MainFrameBars.h"
#include "app/workspace/frame/ReaderStartThread.h"
#include "platform/core/WinTypes.h"
#include "platform/devices/FingerprintDevice.h"

class CChildFrame;
class CImageOper;
class CPowerVCapDlg;
class CShortcutsBar;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxBookCtrlEvent;
class wxRibbonBar;

class CMainFrame : public wxDocParentFrame {
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    // Creates the window with the title and icon of the resource, its bars and panes;
    // false when one of them cannot be made.
    bool LoadFrame(int resourceId, wxDocManager* manager);

    // Child frames of the documents' views (the views make and destroy them).
    CChildFrame* CreateChildFrame(wxDocument* document, wxView* view);
    void DestroyChildFrame(CChildFrame* child);
    // Brings the child frame's tab and page to the front; its view becomes the active one.
    void ShowChildFrame(CChildFrame* child);
    CChildFrame* GetActiveChildFrame() const;
    wxAuiNotebook* GetDocumentTabs() const { return m_wndDocuments; }
    void SetChildFrameTitle(CChildFrame* child, const wxString& title);

    // Operations the views, pages and work modes call.
    void SaveUndoStep();
    void ShowPropertyBar(BOOL show);
    void ShowShortcutsBar(BOOL show);
    void AddDataPaneSaveGroup();
    void AddDataPaneImageGroup();
    wxRibbonBar* GetRibbonBar() const { return m_bars.GetRibbonBar(); }
    void OnCardDesign();
    void ApplyLook();

    // Whether a command reaches a handler: the active view, its document, this frame or
    // the application has one.
    bool CommandHasHandler(int id) const;

    bool ProcessEvent(wxEvent& event) override;
    // The document manager is going away before the frame: nothing is routed to it any more.
    void ForgetDocumentManager() { m_docManager = nullptr; }

    // The print-mark switch: printing writes marks only while it is set. One for the
    // process, shared by all documents, so that it is there before and without a frame.
    inline static BOOL m_bPrintFlag = FALSE;

    CMainFrameBars m_bars;
    int m_nLookId = 0;
    CShortcutsBar* m_wndShortcutsBar = nullptr;
    // Drawn behind the card by the design view; null for looks without one.
    CImageOper* m_pWorkspacePicture = nullptr;
    BOOL m_bPreviewActive = FALSE;          // a print preview of the production view is open
    BOOL m_bTableEditOpen = FALSE;          // the table-edit grid is open
    CPowerVCapDlg* m_pCameraDlg = nullptr;  // the camera window while it exists
    // Without a reader back end the null device: no image ever arrives.
    std::unique_ptr<IFingerprintDevice> m_fingerprint = std::make_unique<CNullFingerprintDevice>();
    // Declared before its start thread, which may still be opening it.
    CRFCardReader m_reader;

private:
    bool CreateShortcutsBar();
    void BuildMenuBar(wxDocManager* manager);
    void ActivateShownView();
    wxWindow* FindDocumentBook(const wxDocument* document) const;

    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnLook(wxCommandEvent& event);
    void OnUpdateLook(wxUpdateUIEvent& event);
    void OnHelpTopic(wxCommandEvent& event);
    void OnCardDesignCommand(wxCommandEvent& event);
    void OnUpdateCardDesign(wxUpdateUIEvent& event);
    void OnViewPropertyBar(wxCommandEvent& event);
    void OnUpdateViewPropertyBar(wxUpdateUIEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnTabChanged(wxAuiNotebookEvent& event);
    void OnTabClose(wxAuiNotebookEvent& event);
    void OnBookPageChanged(wxBookCtrlEvent& event);

    wxAuiManager m_aui;
    CReaderStartThread m_readerThread;
    wxAuiNotebook* m_wndDocuments = nullptr;
    // The accelerator of the key being typed, left to the edit control that has the focus.
    int m_nCommandLeftToControl = wxID_NONE;

    wxDECLARE_EVENT_TABLE();
};
