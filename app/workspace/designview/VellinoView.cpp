#include "app/workspace/designview/VellinoView.h"

#include <wx/sizer.h>

#include "app/res/Resource.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/CardGeometry.h"
#include "platform/gdi/Clipboard.h"
#include "platform/gdi/WxDC.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVellinoView, CFramedView);

// clang-format off
wxBEGIN_EVENT_TABLE(CVellinoView, CFramedView)
    EVT_MENU(ID_ZOOM_IN, CVellinoView::OnZoomIn)
    EVT_UPDATE_UI(ID_ZOOM_IN, CVellinoView::OnUpdateZoomIn)
    EVT_MENU(ID_ZOOM_OUT, CVellinoView::OnZoomOut)
    EVT_UPDATE_UI(ID_ZOOM_OUT, CVellinoView::OnUpdateZoomOut)
    EVT_MENU(ID_ZOOM_NORMAL, CVellinoView::OnZoomNormal)
    EVT_UPDATE_UI(ID_ZOOM_NORMAL, CVellinoView::OnUpdateZoomNormal)
    EVT_MENU(ID_SHOW_RULERS, CVellinoView::OnShowRulers)
    EVT_UPDATE_UI(ID_SHOW_RULERS, CVellinoView::OnUpdateShowRulers)
    EVT_MENU_RANGE(ID_INSERT_TEXT, ID_DYNIMAGE_FIELD, CVellinoView::OnObjectCommand)
    EVT_UPDATE_UI_RANGE(ID_INSERT_TEXT, ID_DYNIMAGE_FIELD, CVellinoView::OnUpdateObjectCommand)
wxEND_EVENT_TABLE()
// clang-format on

CVellinoView::CVellinoView()
    : m_menuObjects(CObjectMenu::Build([] { return GetClipboardDib().has_value(); })) {}

CVellinoView::~CVellinoView() = default;

CVellinoDoc* CVellinoView::GetDoc() const {
    return wxDynamicCast(GetDocument(), CVellinoDoc);
}

void CVellinoView::Register() {
    if (CVellinoDoc* doc = GetDoc())
        doc->m_pDesignView = this;
}

bool CVellinoView::OnCreate(wxDocument* document, long flags) {
    if (!CFramedView::OnCreate(document, flags))
        return false;
    CVellinoDoc* doc = GetDoc();
    wxWindow* frame = GetFrame();
    if (!doc || !frame)
        return false;
    // The canvas fills the view's frame, whatever kind of window that is.
    m_pCanvas = new CDesignCanvas(frame, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pCanvas, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
    m_editor = std::make_unique<CDesignMouseEditor>(*doc, *m_pCanvas, m_menuObjects);
    Register();
    UpdateCardScrollSizes(this, doc);
    m_editor->m_ptLast = doc->m_rcCard.CenterPoint();
    return true;
}

bool CVellinoView::OnClose(bool deleteWindow) {
    CVellinoDoc* doc = GetDoc();
    if (!CFramedView::OnClose(deleteWindow))
        return false;
    m_editor.reset();
    if (m_pCanvas)
        m_pCanvas->DetachView();
    m_pCanvas.Release();
    if (doc && doc->m_pDesignView == this)
        doc->m_pDesignView = nullptr;
    return true;
}

void CVellinoView::OnInitialUpdate() {
    CVellinoDoc* doc = GetDoc();
    if (!doc)
        return;
    m_bInitialised = true;
    Register();
    PlaceRulers();
    UpdateCardScrollSizes(this, doc);
    if (m_editor)
        m_editor->m_ptLast = doc->m_rcCard.CenterPoint();
}

void CVellinoView::PlaceRulers() {
    CVellinoDoc* doc = GetDoc();
    if (!doc || !m_bInitialised)
        return;
    CRect e = GetClientRect();
    e.right += doc->m_rcCard.Width();
    e.bottom += doc->m_rcCard.Height();
    doc->m_objects.PlaceRulers(e, doc->m_fUnitsPerMm);
}

void CVellinoView::OnUpdate(wxView*, wxObject*) {
    if (!m_bInitialised)
        OnInitialUpdate();
    InvalidateAll();
}

DesignPaintState CVellinoView::PaintState() const {
    DesignPaintState state;
    state.showRulers = m_bShowRulers;
    if (m_editor) {
        state.guide1 = m_editor->m_ptGuide1;
        state.guide2 = m_editor->m_ptGuide2;
        state.rulerMark = m_editor->m_ptRulerMark;
    }
    if (CMainFrame* frame = TheVellinoApp().GetMainFrame())
        state.workspacePicture = frame->m_pWorkspacePicture;
    return state;
}

void CVellinoView::OnDraw(wxDC* dc) {
    CVellinoDoc* doc = GetDoc();
    if (!doc || !dc)
        return;
    if (!doc->m_pDesignView)
        Register();
    CWxDC target(*dc);
    PaintDesignCard(&target, doc, this, PaintState());
}

void CVellinoView::ResetDragMode() {
    if (m_editor)
        m_editor->ResetDragMode();
}

CRect CVellinoView::GetClientRect() const {
    if (!m_pCanvas)
        return CRect();
    const wxSize size = m_pCanvas->GetClientSize();
    return CRect(0, 0, size.x, size.y);
}

CSize CVellinoView::GetTotalSize() const {
    if (!m_pCanvas)
        return CSize();
    const wxSize size = m_pCanvas->GetVirtualSize();
    return CSize(size.x, size.y);
}

CPoint CVellinoView::GetScrollPosition() const {
    if (!m_pCanvas)
        return CPoint();
    const wxPoint at = m_pCanvas->CalcUnscrolledPosition(wxPoint(0, 0));
    return CPoint(at.x, at.y);
}

void CVellinoView::SetScrollSizes(CSize total) {
    if (m_pCanvas)
        m_pCanvas->SetVirtualSize(total.cx, total.cy);
}

void CVellinoView::InvalidateAll() {
    if (m_pCanvas)
        m_pCanvas->InvalidateAll();
}

void CVellinoView::SetZoom(int zoom) {
    CVellinoDoc* doc = GetDoc();
    doc->SetScaleRate(zoom);
    UpdateCardScrollSizes(this, doc);
    doc->UpdateAllViews();
}

void CVellinoView::OnZoomIn(wxCommandEvent&) {
    SetZoom(GetDoc()->GetScaleRate() + kZoomStep);
}

void CVellinoView::OnUpdateZoomIn(wxUpdateUIEvent& event) {
    event.Enable(GetDoc()->GetScaleRate() < kMaxZoom);
}

void CVellinoView::OnZoomOut(wxCommandEvent&) {
    SetZoom(GetDoc()->GetScaleRate() - kZoomStep);
}

void CVellinoView::OnUpdateZoomOut(wxUpdateUIEvent& event) {
    event.Enable(GetDoc()->GetScaleRate() > kMinZoom);
}

void CVellinoView::OnZoomNormal(wxCommandEvent&) {
    SetZoom(kNormalZoom);
}

void CVellinoView::OnUpdateZoomNormal(wxUpdateUIEvent& event) {
    event.Enable(GetDoc()->GetScaleRate() != kNormalZoom);
}

void CVellinoView::OnShowRulers(wxCommandEvent&) {
    m_bShowRulers = !m_bShowRulers;
    InvalidateAll();
}

void CVellinoView::OnUpdateShowRulers(wxUpdateUIEvent& event) {
    event.Check(m_bShowRulers);
}
