#pragma once
// The pane docked at the frame's right: object property pages in design, the record
// input groups in card production. Its rules live in CTaskPaneGroups; this class keeps
// the window in step with them.

#include <wx/font.h>
#include <wx/weakref.h>

#include <vector>

#include "app/workspace/document/PropertyPane.h"
#include "app/workspace/frame/TaskPaneGroups.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

class wxButton;
class wxWindow;
class CTaskPaneWindow;

class CTaskPane : public CTaskPaneGroups, public IPropertyPane {
public:
    CTaskPane();
    ~CTaskPane() override;
    CTaskPane(const CTaskPane&) = delete;
    CTaskPane& operator=(const CTaskPane&) = delete;

    // Makes the pane window as a child of the frame; false when that fails.
    bool Create(wxWindow* frame);
    wxWindow* GetWindow() const;

    void ShowObjectProperties(CPtrArray* selection, int page) override;
    void HideAllPages();
    // The input becomes a child of the pane's window; the production view keeps owning it.
    void AddDateInputGroup(wxWindow* input, const CString& field);
    void AddEditInputGroup(wxWindow* input, const CString& field);
    void AddSaveGroup();
    void AddImageImportGroup();
    // ResetPane, RemoveAllGroups and the other group operations are CTaskPaneGroups'.

    wxButton* m_btnImageImport = nullptr;  // made by the first AddImageImportGroup
    wxButton* m_btnSave = nullptr;         // made by the first AddSaveGroup

private:
    friend class CTaskPaneWindow;
    void AddInput(wxWindow* input, const CString& field);
    wxButton* MakeButton(int id, const char* text);
    wxWindow* WindowOf(WindowHandle handle) const;
    void OnChanged() override { Render(); }
    // Lays the groups out and shows or hides every window the pane knows.
    void Render();
    void ToggleGroup(int group);

    CTaskPaneWindow* PaneWindow() const;

    struct SInput {
        WindowHandle handle;
        wxWeakRef<wxWindow> window;  // null once its owner destroyed it
    };

    wxWeakRef<wxWindow> m_window;
    std::vector<SInput> m_inputs;
    wxFont m_font;  // given to the production inputs
};
