#pragma once
// The design view of a card document: the card of the side shown on a scrolled canvas
// filling the view's frame, its zoom and rulers, and the mouse editing of its objects.

#include <wx/weakref.h>

#include <memory>

#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/designview/DesignContextMenu.h"
#include "app/workspace/designview/DesignMouseEditor.h"
#include "app/workspace/designview/DesignPainter.h"
#include "app/workspace/frame/FramedView.h"

class CVellinoDoc;

class CVellinoView : public CFramedView, public ICardScrollView {
public:
    CVellinoView();
    ~CVellinoView() override;

    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // The document is there to show: rulers placed, scroll sizes set. Runs at the
    // document's first update, when it was made or read.
    void OnInitialUpdate();
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnDraw(wxDC* dc) override;

    CRect GetClientRect() const override;
    CSize GetTotalSize() const override;
    CPoint GetScrollPosition() const override;
    void SetScrollSizes(CSize total) override;
    void InvalidateAll() override;

    CVellinoDoc* GetDoc() const;
    CDesignCanvas* GetCanvas() const { return m_pCanvas; }
    // Null until the view is created on a document.
    CDesignMouseEditor* GetEditor() const { return m_editor.get(); }
    CObjectMenu& GetObjectMenu() { return m_menuObjects; }
    DesignPaintState PaintState() const;
    void ResetDragMode();
    // The rulers run along the client area grown by the card's extents; the toolkit
    // gives the client area its size only after the first update, so a resize places
    // them again.
    void PlaceRulers();

    void OnZoomIn(wxCommandEvent& event);
    void OnUpdateZoomIn(wxUpdateUIEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnUpdateZoomOut(wxUpdateUIEvent& event);
    void OnZoomNormal(wxCommandEvent& event);
    void OnUpdateZoomNormal(wxUpdateUIEvent& event);
    void OnShowRulers(wxCommandEvent& event);
    void OnUpdateShowRulers(wxUpdateUIEvent& event);
    // The object commands 4101 to 4171 (VellinoViewCommands.cpp).
    void OnObjectCommand(wxCommandEvent& event);
    void OnUpdateObjectCommand(wxUpdateUIEvent& event);

    BOOL m_bShowRulers = TRUE;

private:
    bool m_bInitialised = false;
    void Register();
    void SetZoom(int zoom);

    CObjectMenu m_menuObjects;
    // Follows the canvas: the frame may destroy it before or after the view closes.
    wxWeakRef<CDesignCanvas> m_pCanvas;
    std::unique_ptr<CDesignMouseEditor> m_editor;

    wxDECLARE_DYNAMIC_CLASS(CVellinoView);
    wxDECLARE_EVENT_TABLE();
};
