/*
 * Drawing is left to the design canvas, so OnDraw is empty.
 */
#include "app/workspace/VellinoView.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVellinoView, CFramedView);

void CVellinoView::OnDraw(wxDC*) {}
