/*
 * Passes each call on unchanged to the task pane, which is held by reference and so has to outlive
 * this adapter.
 */
#include "app/production/TaskPaneInputs.h"

#include "app/workspace/frame/TaskPane.h"

wxWindow* CTaskPaneInputs::GetWindow() const {
    return m_pane.GetWindow();
}

void CTaskPaneInputs::RemoveAllGroups() {
    m_pane.RemoveAllGroups();
}

void CTaskPaneInputs::AddEditInputGroup(wxWindow* input, const CString& field) {
    m_pane.AddEditInputGroup(input, field);
}

void CTaskPaneInputs::AddDateInputGroup(wxWindow* input, const CString& field) {
    m_pane.AddDateInputGroup(input, field);
}
