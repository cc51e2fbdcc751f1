#pragma once
// The main frame's command surfaces: the ribbon with one set of categories per work
// mode, the status bar and the docked task pane.

#include <wx/colour.h>

#include "app/workspace/frame/TaskPane.h"

class wxAuiManager;
class wxFrame;
class wxRibbonBar;
class wxStatusBar;

class CMainFrameBars {
public:
    // Ribbon at the top, status bar, task pane docked at the right; false fails the frame.
    bool Create(wxFrame* frame, wxAuiManager& manager);

    void ShowDesignCategories();
    void ShowProductionCategories();
    void ShowTableEditCategories();
    // Production set; the task pane hides its pages and becomes the data input pane.
    void EnterProductionMode();

    wxRibbonBar* GetRibbonBar() const { return m_wndRibbonBar; }
    wxStatusBar* GetStatusBar() const { return m_wndStatusBar; }

    CTaskPane m_wndTaskPane;
    wxColour m_crLookColor;  // the custom look's colour; invalid until one is chosen
    wxColour m_crDefaultLook{0xC1, 0xDF, 0xC0};

private:
    wxRibbonBar* m_wndRibbonBar = nullptr;  // windows owned by the frame
    wxStatusBar* m_wndStatusBar = nullptr;
};
