#pragma once
// The base of every property page: a panel that a host (the task pane, or a modal
// property dialog) creates once and shows, handing it the object and the same-type
// selection. Enter and Esc never close a page: they run OnOK and OnCancel, which do
// nothing unless the page applies on Enter.

#include <wx/panel.h>

#include "app/properties/PropertyPageProtocol.h"

class CBaseObject;
class wxTextCtrl;

class CDialogProEx : public wxPanel {
public:
    CDialogProEx(wxWindow* parent, int templateId);

    virtual void SetObject(CBaseObject* object) { Protocol().SetObject(object); }
    // The host shows no object any more: the page keeps no pointer into its document.
    void ReleaseObject();
    virtual void OnOK() {}
    virtual void OnCancel() {}

    int GetTemplateId() const { return m_nTemplateId; }
    // The page's objects and host, kept by its logic class.
    virtual CPropertyPageProtocol& Protocol() = 0;
    // What the host hands the page before it shows it.
    void SetSelection(CPtrArray* selection) { Protocol().m_pSelection = selection; }
    void SetHosted(IPageContainer* container) {
        Protocol().m_bHosted = container != nullptr;
        Protocol().m_pContainer = container;
    }
    void SetEditSink(IPageEditSink* sink) { Protocol().m_pEditSink = sink; }
    void SetCommandTarget(IPageCommandTarget* target) { Protocol().m_pCommands = target; }
    void SetDatabaseContext(CTableInfo* bound, CDBInfo* database, CTableInfo* photos);

    // A number typed into a box, in range: else the framework's message, the focus on
    // the box, and false.
    bool ValidateIntRange(wxTextCtrl* box, int minValue, int maxValue, int& value);

private:
    void OnCharHook(wxKeyEvent& event);

    int m_nTemplateId;
};
