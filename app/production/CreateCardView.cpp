#include "app/production/CreateCardView.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCreateCardView, CFramedView);

void CCreateCardView::OnDraw(wxDC*) {}
