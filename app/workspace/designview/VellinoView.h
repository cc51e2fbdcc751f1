#pragma once
// The design view of a card document.

#include "app/workspace/frame/FramedView.h"

class CVellinoView : public CFramedView {
public:
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CVellinoView);
};
