#pragma once
// The main frame's task pane as the place of the record inputs.

#include "app/production/InputPane.h"

class CTaskPane;

class CTaskPaneInputs : public IInputPane {
public:
    explicit CTaskPaneInputs(CTaskPane& pane) : m_pane(pane) {}

    wxWindow* GetWindow() const override;
    void RemoveAllGroups() override;
    void AddEditInputGroup(wxWindow* input, const CString& field) override;
    void AddDateInputGroup(wxWindow* input, const CString& field) override;

private:
    CTaskPane& m_pane;
};
