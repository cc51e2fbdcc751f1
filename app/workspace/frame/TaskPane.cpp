// Stand-in until the task pane's groups arrive: an empty pane window.
#include "app/workspace/frame/TaskPane.h"

#include <wx/panel.h>

#include <map>

namespace {

std::map<const CTaskPane*, wxWindow*>& PaneWindows() {
    static std::map<const CTaskPane*, wxWindow*> windows;
    return windows;
}

}  // namespace

CTaskPane::CTaskPane() = default;

CTaskPane::~CTaskPane() {
    PaneWindows().erase(this);
}

bool CTaskPane::Create(wxWindow* frame) {
    PaneWindows()[this] = new wxPanel(frame, wxID_ANY);
    m_nPageSet = 0;
    return true;
}

wxWindow* CTaskPane::GetWindow() const {
    const auto found = PaneWindows().find(this);
    return found == PaneWindows().end() ? nullptr : found->second;
}

void CTaskPane::ShowObjectProperties(CPtrArray*, int) {
    m_nPageSet = 0;
}

void CTaskPane::HideAllPages() {}
void CTaskPane::AddDateInputGroup(wxWindow*, const CString&) {}
void CTaskPane::AddEditInputGroup(wxWindow*, const CString&) {}
void CTaskPane::AddSaveGroup() {}
void CTaskPane::AddImageImportGroup() {}

void CTaskPane::ResetPane() {
    m_nPageSet = 0;
}
