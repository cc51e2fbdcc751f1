#pragma once
// The main frame's command surfaces: the ribbon with one set of categories per work
// mode, the status bar and the docked task pane.

#include <wx/accel.h>
#include <wx/colour.h>

#include <memory>
#include <span>
#include <vector>

#include "app/workspace/document/LayoutServices.h"
#include "app/workspace/frame/RibbonLayout.h"
#include "app/workspace/frame/TaskPane.h"

class wxAuiManager;
class wxFrame;
class wxMenu;
class wxRibbonBar;
class wxRibbonPage;
class wxStatusBar;
class wxTextCtrl;
class wxWindow;

class CMainFrameBars : public ITemplatePasswordEdit {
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
    // Each indicator pane asks the command route through the frame for its text.
    void UpdateStatusPanes(wxWindow* frame);
    // The template password box of "版面设定"; the document reads it when it loses the focus.
    wxTextCtrl* GetTemplatePasswordEdit() const { return m_pPasswordEdit; }
    // The template password's edit as the document reads it.
    bool TakeText(CString& text) override;
    void Clear() override;
    // The application button's menu of the mode shown, with an empty recent-files list.
    std::unique_ptr<wxMenu> BuildApplicationMenu() const;
    wxWindow* GetApplicationButton() const { return m_pAppButton; }

    CTaskPane m_wndTaskPane;
    wxColour m_crLookColor;  // the custom look's colour; invalid until one is chosen
    wxColour m_crDefaultLook{0xC1, 0xDF, 0xC0};

private:
    void BuildRibbon();
    // `button` counts the category's buttons, each of which gets its own picture.
    void BuildPanel(wxRibbonPage* page, const SRibbonPanel& panel, int category, int& button,
                    bool printFlagFile);
    void BuildTabRow();
    void PlaceTabRow();
    bool BuildStatusBar(wxFrame* frame);
    void ShowSet(ERibbonSet set);
    void PopupApplicationMenu();

    wxRibbonBar* m_wndRibbonBar = nullptr;  // windows owned by the frame
    wxStatusBar* m_wndStatusBar = nullptr;
    wxTextCtrl* m_pPasswordEdit = nullptr;
    wxWindow* m_pAppButton = nullptr;
    std::vector<wxWindow*> m_lookButtons;
    std::vector<std::pair<ERibbonSet, wxRibbonPage*>> m_categories;  // in creation order
    std::span<const SRibbonMenuItem> m_appMenu;
};

// The frame's keys: file commands, undo, the clipboard and moving between panes.
wxAcceleratorTable MainFrameAccelerators();
