/*
 * Ties the grid view class into wxWidgets runtime class information; its draw handler paints
 * nothing.
 */
#include "app/database/BCGPDBGridDemoView.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBCGPDBGridDemoView, CFramedView);

void CBCGPDBGridDemoView::OnDraw(wxDC*) {}
