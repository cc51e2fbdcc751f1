#pragma once
// The table-edit grid view of a card document's bound table.

#include "app/workspace/frame/FramedView.h"

class CBCGPDBGridDemoView : public CFramedView {
public:
    void OnDraw(wxDC* dc) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CBCGPDBGridDemoView);
};
