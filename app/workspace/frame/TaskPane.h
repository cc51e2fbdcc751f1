#pragma once
// The pane docked at the frame's right: object property pages in design, the record
// input groups in card production.

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

class wxWindow;

class CTaskPane {
public:
    CTaskPane();
    ~CTaskPane();

    // Makes the pane window as a child of the frame; false when that fails.
    bool Create(wxWindow* frame);
    wxWindow* GetWindow() const;

    void ShowObjectProperties(CPtrArray* selection, int page);
    void HideAllPages();
    void AddDateInputGroup(wxWindow* input, const CString& field);
    void AddEditInputGroup(wxWindow* input, const CString& field);
    void AddSaveGroup();
    void AddImageImportGroup();
    void ResetPane();

    int m_nPageSet = -1;  // -1 no window, 0 the empty group, 1 to 9 a page set
};
