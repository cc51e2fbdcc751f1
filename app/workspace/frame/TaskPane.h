#pragma once
// The pane docked at the frame's right: object property pages in design, the record
// input groups in card production. Its rules live in CTaskPaneGroups; this class keeps
// the window in step with them.

#include <wx/font.h>
#include <wx/weakref.h>

#include <array>
#include <vector>

#include "app/properties/DialogProEx.h"
#include "app/properties/DocumentEditSink.h"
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
    // The page window of a slot; null for a page not made.
    CDialogProEx* GetPage(EPropertyPage page) const;

    void ShowObjectProperties(CPtrArray* selection, int page) override;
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
    int ItemHeight(const SGroupItem& item) const;
    bool IsPageControl(const wxObject* object) const;
    void OnChanged() override { Render(); }
    void LoadPages(int mode, CBaseObject* first) override;
    void UnloadPages() override;
    void CreatePages(wxWindow* window);
    void AddPage(EPropertyPage slot, CDialogProEx* page);
    // Lays the groups out and shows or hides every window the pane knows.
    void Render();
    void ToggleGroup(int group);

    CTaskPaneWindow* PaneWindow() const;

    struct SInput {
        WindowHandle handle;
        wxWeakRef<wxWindow> window;  // null once its owner destroyed it
    };

    wxWeakRef<wxWindow> m_window;
    std::array<wxWeakRef<CDialogProEx>, kPropertyPageCount> m_pageWindows;
    CDocumentEditSink m_editSink;
    CFrameCommandTarget m_commandTarget;
    std::vector<SInput> m_inputs;
    wxFont m_font;  // given to the production inputs
};
