#include "app/workspace/frame/ChildFrame.h"

#include <wx/docview.h>

#include "app/workspace/application/VellinoApp.h"

CChildFrame::CChildFrame(wxWindow* book, wxDocument* document, wxView* view)
    : wxWindow(book, wxID_ANY), m_pDocument(document), m_pView(view) {}

CChildFrame::~CChildFrame() {
    // Destroyed with the main frame before its view closed: the view keeps no dangling frame.
    if (m_pView && m_pView->GetFrame() == this)
        m_pView->SetFrame(nullptr);
}

void CChildFrame::SetLabel(const wxString& label) {
    wxWindow::SetLabel(label);
    if (CMainFrame* frame = TheVellinoApp().GetMainFrame())
        frame->SetChildFrameTitle(this, label);
}
