// Stand-in until the ribbon and status bar arrive: the task pane alone, docked right.
#include "app/workspace/frame/MainFrameBars.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>

bool CMainFrameBars::Create(wxFrame* frame, wxAuiManager& manager) {
    if (!m_wndTaskPane.Create(frame))
        return false;
    manager.AddPane(m_wndTaskPane.GetWindow(), wxAuiPaneInfo()
                                                   .Name("TaskPane")
                                                   .Caption(wxString::FromUTF8("对象属性栏"))
                                                   .Right()
                                                   .BestSize(280, 400));
    return true;
}

void CMainFrameBars::ShowDesignCategories() {}
void CMainFrameBars::ShowProductionCategories() {}
void CMainFrameBars::ShowTableEditCategories() {}
void CMainFrameBars::EnterProductionMode() {}
