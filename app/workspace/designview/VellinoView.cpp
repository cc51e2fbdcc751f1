/*
 * Ties the design view to its document: a successful creation registers the view there, and a
 * successful close removes it.
 */
#include "app/workspace/designview/VellinoView.h"

#include "app/workspace/document/VellinoDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVellinoView, CFramedView);

bool CVellinoView::OnCreate(wxDocument* document, long flags) {
    if (!CFramedView::OnCreate(document, flags))
        return false;
    if (auto* doc = wxDynamicCast(document, CVellinoDoc))
        doc->m_pDesignView = this;
    return true;
}

bool CVellinoView::OnClose(bool deleteWindow) {
    auto* doc = wxDynamicCast(GetDocument(), CVellinoDoc);
    if (!CFramedView::OnClose(deleteWindow))
        return false;
    // Cleared only if it still points here, so another view's registration survives this close.
    if (doc && doc->m_pDesignView == this)
        doc->m_pDesignView = nullptr;
    return true;
}

void CVellinoView::OnDraw(wxDC*) {}
