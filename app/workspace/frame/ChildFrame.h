#pragma once
// The frame that one view of a card document lives in: a page of the document's book in
// the main frame, without a caption, filling its page. The view puts its own window
// into it.

#include <wx/window.h>

class wxDocument;
class wxView;

class CChildFrame : public wxWindow {
public:
    CChildFrame(wxWindow* book, wxDocument* document, wxView* view);
    ~CChildFrame() override;

    wxDocument* GetDocument() const { return m_pDocument; }
    wxView* GetView() const { return m_pView; }
    // The view names its document here; the first frame of a document names its tab.
    void SetLabel(const wxString& label) override;
    // The view let go of its frame.
    void ForgetView() { m_pView = nullptr; }

private:
    wxDocument* m_pDocument;
    wxView* m_pView;
};
