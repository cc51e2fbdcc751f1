#pragma once
// A view of a card document in its own child frame, a page of the document's tab in the
// main frame: the frame is made and shown when the view is created and destroyed when
// the view closes.

#include <wx/docview.h>

class CChildFrame;

class CFramedView : public wxView {
public:
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;

    CChildFrame* GetChildFrame() const;
    // The frame goes and the view stays: for a view closed without closing its document.
    void DestroyFrame();

private:
    wxDECLARE_ABSTRACT_CLASS(CFramedView);
};
