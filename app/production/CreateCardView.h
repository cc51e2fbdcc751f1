#pragma once
// The card production view of a card document.

#include "app/workspace/frame/FramedView.h"

class CCreateCardView : public CFramedView {
public:
    void OnDraw(wxDC* dc) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CCreateCardView);
};
