#pragma once
// The main frame: the MDI parent that holds the card frames.

#include <wx/docmdi.h>

#include "platform/core/WinTypes.h"

class CImageOper;
class CPowerVCapDlg;

class CMainFrame : public wxDocMDIParentFrame {
public:
    CMainFrame() = default;

    // Creates the window with the title and icon of the resource.
    bool LoadFrame(int resourceId, wxDocManager* manager);

    // The print-mark switch: printing writes marks only while it is set. One for the
    // process, shared by all documents, so that it is there before and without a frame.
    inline static BOOL m_bPrintFlag = FALSE;

    // Drawn behind the card by the design view; null for looks without one.
    CImageOper* m_pWorkspacePicture = nullptr;
    BOOL m_bPreviewActive = FALSE;          // a print preview of the production view is open
    BOOL m_bTableEditOpen = FALSE;          // the table-edit grid is open
    CPowerVCapDlg* m_pCameraDlg = nullptr;  // the camera window while it exists

private:
    void BuildMenuBar(wxDocManager* manager);
    void OnRecentFile(wxCommandEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnExit(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
