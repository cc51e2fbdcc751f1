#pragma once
// The main frame: the MDI parent that holds the card frames.

#include <wx/docmdi.h>

class CMainFrame : public wxDocMDIParentFrame {
public:
    CMainFrame() = default;

    // Creates the window with the title and icon of the resource.
    bool LoadFrame(int resourceId, wxDocManager* manager);

private:
    void BuildMenuBar(wxDocManager* manager);
    void OnRecentFile(wxCommandEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnExit(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
