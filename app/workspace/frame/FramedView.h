#pragma once
// A view of a card document in its own child frame of the main frame: the frame is
// made when the view is created and destroyed when the view closes.

#include <wx/docview.h>

class CFramedView : public wxView {
public:
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;

private:
    wxDECLARE_ABSTRACT_CLASS(CFramedView);
};
