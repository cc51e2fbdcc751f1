/*
 * Shows one side of a card document filled with the current records, and turns clicks and menu
 * commands into work on the selection, the records and the zoom. OnInitialUpdate creates the
 * record sources and commands and then opens the data; before it has run both pointers are null,
 * so the record methods test them and answer with zero or do nothing. A record move goes from the
 * menu to the sources, which report back through the callbacks set in BuildRecordInputs. Drawing
 * goes through the two PaintCard methods, which first reload the records when a batch preview has
 * raised m_bReloadOnDraw.
 */
#include "app/production/CreateCardView.h"

#include <wx/sizer.h>
#include <wx/utils.h>

#include "app/production/IdCardReader.h"
#include "app/production/PhotoMenu.h"
#include "app/production/ProductionPainter.h"
#include "app/production/TaskPaneInputs.h"
#include "app/production/printing/PrintCommands.h"
#include "app/res/Resource.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/CardGeometry.h"
#include "platform/gdi/Clipboard.h"
#include "platform/gdi/WxDC.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCreateCardView, CFramedView);

// clang-format off
wxBEGIN_EVENT_TABLE(CCreateCardView, CFramedView)
    EVT_MENU_RANGE(ID_RECORD_FIRST, ID_RECORD_LAST, CCreateCardView::OnMoveRecord)
    EVT_UPDATE_UI_RANGE(ID_RECORD_FIRST, ID_RECORD_LAST, CCreateCardView::OnUpdateMoveRecord)
    EVT_MENU(ID_RECORD_DELETE, CCreateCardView::OnRecordCommand)
    EVT_MENU(ID_RECORD_SAVE, CCreateCardView::OnRecordCommand)
    EVT_MENU(ID_RECORD_ADD, CCreateCardView::OnRecordCommand)
    EVT_UPDATE_UI(ID_RECORD_DELETE, CCreateCardView::OnUpdateRecordCommand)
    EVT_UPDATE_UI(ID_RECORD_SAVE, CCreateCardView::OnUpdateRecordCommand)
    EVT_UPDATE_UI(ID_RECORD_ADD, CCreateCardView::OnUpdateRecordCommand)
    EVT_MENU(ID_ZOOM_IN, CCreateCardView::OnZoomIn)
    EVT_UPDATE_UI(ID_ZOOM_IN, CCreateCardView::OnUpdateZoomIn)
    EVT_MENU(ID_ZOOM_OUT, CCreateCardView::OnZoomOut)
    EVT_UPDATE_UI(ID_ZOOM_OUT, CCreateCardView::OnUpdateZoomOut)
    EVT_MENU(ID_SHOW_RULERS, CCreateCardView::OnShowRulers)
    EVT_UPDATE_UI(ID_SHOW_RULERS, CCreateCardView::OnUpdateShowRulers)
wxEND_EVENT_TABLE()
// clang-format on

CCreateCardView::CCreateCardView()
    : m_menuPicture(CObjectMenu::Load([] { return GetClipboardDib().has_value(); })) {
    // The print commands are bound at run time from a list of ids, which is why the event table
    // above has no entry for them.
    BindPrintCommands();
}

// Writes back the side mode that OnInitialUpdate loaded. Closing the recordsets here also covers a
// view that is destroyed without OnClose; after OnClose it is a second call on the same sources,
// which the view still holds.
CCreateCardView::~CCreateCardView() {
    CPrintCommands::SaveSideMode(m_print);
    CloseAllRecordsets();
}

CVellinoDoc* CCreateCardView::GetDoc() const {
    return wxDynamicCast(GetDocument(), CVellinoDoc);
}

bool CCreateCardView::OnCreate(wxDocument* document, long flags) {
    if (!CFramedView::OnCreate(document, flags))
        return false;
    // The canvas needs the frame as its parent, so the base class must have succeeded first. A
    // document of another class ends the creation before a canvas is made.
    wxWindow* frame = GetFrame();
    if (!GetDoc() || !frame)
        return false;
    m_pCanvas = new CProductionCanvas(frame, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pCanvas, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
    return true;
}

bool CCreateCardView::OnClose(bool deleteWindow) {
    CloseAllRecordsets();
    CVellinoDoc* doc = GetDoc();
    // The document's pointer is cleared only when it names this view's own frame, so closing this
    // view cannot drop a pointer to a different one.
    if (doc && doc->m_pProductionFrame && doc->m_pProductionFrame == GetChildFrame())
        doc->m_pProductionFrame = nullptr;
    if (!CFramedView::OnClose(deleteWindow))
        return false;
    // The canvas is a child of the frame and can outlive the view, so it has to let go of the view
    // before the view is gone. Release then only ends the weak reference; it does not destroy the
    // window.
    if (m_pCanvas)
        m_pCanvas->DetachView();
    m_pCanvas.Release();
    return true;
}

void CCreateCardView::OnInitialUpdate() {
    CVellinoDoc* doc = GetDoc();
    if (!doc)
        return;
    // The print settings are reset to their defaults first and the stored side mode is laid over
    // them; in the opposite order the reset would wipe out the loaded mode.
    m_bShowRulers = TRUE;
    m_print = SPrintSettings();
    CPrintCommands::LoadSideMode(m_print);
    UpdateScrollSizes();
    if (CChildFrame* frame = GetChildFrame())
        frame->SetLabel(CString::FromUTF8("卡片制作"));
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    if (main) {
        // The lambda runs in the middle of BuildRecordInputs, once the sources can say whether
        // photos are imported. Without a main frame the same inputs are built with a null pane and
        // no button groups.
        CTaskPaneInputs pane(main->m_bars.m_wndTaskPane);
        BuildRecordInputs(*doc, &pane, [main](BOOL photoImport) {
            if (photoImport)
                main->AddDataPaneImageGroup();
            main->AddDataPaneSaveGroup();
        });
    } else {
        BuildRecordInputs(*doc, nullptr);
    }
    // The order matters: BuildRecordInputs has just created the sources and commands used here,
    // and StartIfNoRecords can tell an empty table only after the data is open.
    OpenDataSources();
    OpenIdCardReader(*m_pSources);
    m_pCommands->StartIfNoRecords();
    UpdateScrollSizes();
}

void CCreateCardView::OnDraw(wxDC* dc) {
    if (!dc)
        return;
    CWxDC target(*dc);
    PaintCard(&target);
}

ProductionPaintState CCreateCardView::GetPaintState() const {
    ProductionPaintState state;
    state.selected = m_nSelected;
    state.showRulers = m_bShowRulers;
    if (CMainFrame* frame = TheVellinoApp().GetMainFrame())
        state.workspacePicture = frame->m_pWorkspacePicture;
    return state;
}

void CCreateCardView::PaintCard(CDC* dc) {
    ReloadCurrentRecords();
    PaintProductionCard(dc, GetDoc(), this, GetPaintState());
}

void CCreateCardView::PaintCard(CImageDC& picture, CProductionPicture& kept) {
    // Records read again after a batch may show other values anywhere on the card.
    if (m_bReloadOnDraw) {
        // ReloadCurrentRecords clears the flag itself, so the flag is tested before the call and
        // the full repaint happens once for each batch preview.
        ReloadCurrentRecords();
        kept.InvalidateAll();
    }
    kept.Paint(picture, GetDoc(), this, GetPaintState());
}

void CCreateCardView::UpdateScrollSizes() {
    if (CVellinoDoc* doc = GetDoc())
        UpdateCardScrollSizes(this, doc);
}

// The hit index refers to the objects of the side now shown. A negative index means no selection,
// and in that case the document's own selection is left as it was.
void CCreateCardView::SelectAt(CPoint client) {
    CVellinoDoc* doc = GetDoc();
    CPtrArray* side = doc ? doc->GetCurrentSideObjects() : nullptr;
    if (!side)
        return;
    CPoint card = client;
    ClientToCard(&card, this, doc);
    const int hit = HitTestBoundObject(*side, card);
    // A click on the object already selected causes no redraw, though SelectOnly still runs for it
    // below.
    if (hit != m_nSelected) {
        m_nSelected = hit;
        InvalidateAll();
    }
    if (m_nSelected >= 0)
        doc->m_objects.SelectOnly(static_cast<CBaseObject*>(side->GetAt(m_nSelected)));
}

void CCreateCardView::OnRightClick(CPoint client) {
    SelectAt(client);
    CVellinoDoc* doc = GetDoc();
    if (!doc || !m_pSources || !m_pCanvas)
        return;
    // A new record that is not saved yet counts as shown, so the photo menu can also be offered on
    // a table without records.
    const BOOL recordShown = m_pSources->HasRecords() || m_pCommands->IsNewRecordPending();
    IObjectMenu* popup =
        PhotoMenuFor(*doc->GetCurrentSideObjects(), m_nSelected, recordShown, m_menuPicture);
    // The downcast relies on PhotoMenuFor returning either null or a CObjectMenu, such as the
    // m_menuPicture passed to it.
    if (popup)
        m_pCanvas->ShowPhotoMenu(*static_cast<CObjectMenu*>(popup));
}

void CCreateCardView::OnSavedQueriesChanged() {
    if (CVellinoDoc* doc = GetDoc())
        doc->OnSavedQueriesChanged();
}

CRect CCreateCardView::GetClientRect() const {
    if (!m_pCanvas)
        return CRect();
    const wxSize size = m_pCanvas->GetClientSize();
    return CRect(0, 0, size.x, size.y);
}

CSize CCreateCardView::GetTotalSize() const {
    if (!m_pCanvas)
        return CSize();
    const wxSize size = m_pCanvas->GetVirtualSize();
    return CSize(size.x, size.y);
}

CPoint CCreateCardView::GetScrollPosition() const {
    if (!m_pCanvas)
        return CPoint();
    // The client origin is converted to its place on the whole virtual area: with the canvas
    // scrolled down by 120 pixels the result is (0, 120).
    const wxPoint at = m_pCanvas->CalcUnscrolledPosition(wxPoint(0, 0));
    return CPoint(at.x, at.y);
}

void CCreateCardView::SetScrollSizes(CSize total) {
    if (m_pCanvas)
        m_pCanvas->SetVirtualSize(total.cx, total.cy);
}

void CCreateCardView::InvalidateAll() {
    if (m_pCanvas)
        m_pCanvas->InvalidateAll();
}

void CCreateCardView::BuildRecordInputs(CVellinoDoc& doc, IInputPane* pane,
                                        const std::function<void(BOOL)>& addButtonGroups) {
    // The commands keep a reference to the sources, so the sources are made first. The callbacks
    // are set before BuildSources, so that they are in place for whatever the building steps
    // trigger.
    m_pSources = std::make_unique<CRecordSources>(doc, m_inputs);
    m_pCommands = std::make_unique<CRecordCommands>(doc, *m_pSources, m_inputs);
    m_pSources->m_redraw = [this] { InvalidateAll(); };
    m_pSources->m_recordMoved = [this] {
        if (m_pCanvas)
            m_pCanvas->EndRecordStep();
    };
    m_pCommands->m_redraw = [this] { InvalidateAll(); };
    m_pSources->BuildSources();
    m_pCommands->BuildBoundFieldInputs(pane);
    // The photo flag is read after the sources and bound inputs are built. The groups must be
    // added before BuildFieldInputs, or the plain inputs would come ahead of the buttons in the
    // pane.
    if (addButtonGroups)
        addButtonGroups(m_pSources->m_bPhotoImport);
    m_pCommands->BuildFieldInputs(pane);
}

void CCreateCardView::OpenDataSources() {
    if (m_pSources)
        m_pSources->OpenDataSources();
}

void CCreateCardView::CloseAllRecordsets() {
    if (m_pSources)
        m_pSources->CloseAllRecordsets();
}

int CCreateCardView::ReopenRecordsets(int readOnly) {
    return m_pSources ? m_pSources->ReopenRecordsets(readOnly) : 0;
}

int CCreateCardView::GetMaxRecordCount() const {
    return m_pSources ? m_pSources->GetMaxRecordCount() : 0;
}

int CCreateCardView::GetCurrentRecordIndex() const {
    return m_pSources ? m_pSources->GetCurrentRecordIndex() : 0;
}

void CCreateCardView::OnMoveRecord(wxCommandEvent& event) {
    // Repeats the test of the update handler, since a command can arrive before the menu state has
    // been refreshed. Testing m_pSources is enough for m_pCommands too, because BuildRecordInputs
    // makes both.
    if (!m_pSources || !m_pSources->IsMoveEnabled(event.GetId(), m_pCommands->IsNewRecordPending()))
        return;
    const wxBusyCursor loading;
    // The step is opened before the sources move; the m_recordMoved callback set in
    // BuildRecordInputs is what ends it.
    if (m_pCanvas)
        m_pCanvas->BeginRecordStep();
    m_pSources->OnMoveRecord(event.GetId());
}

void CCreateCardView::OnUpdateMoveRecord(wxUpdateUIEvent& event) {
    event.Enable(m_pSources &&
                 m_pSources->IsMoveEnabled(event.GetId(), m_pCommands->IsNewRecordPending()));
}

void CCreateCardView::OnRecordCommand(wxCommandEvent& event) {
    if (m_pCommands && m_pCommands->IsRecordCommandEnabled(event.GetId()))
        m_pCommands->OnRecordCommand(event.GetId());
}

void CCreateCardView::OnUpdateRecordCommand(wxUpdateUIEvent& event) {
    event.Enable(m_pCommands && m_pCommands->IsRecordCommandEnabled(event.GetId()));
}

void CCreateCardView::SetZoom(int zoom) {
    // The rate lives in the document, so it must be stored before the scroll sizes are worked out
    // from that document.
    GetDoc()->SetScaleRate(zoom);
    UpdateScrollSizes();
}

void CCreateCardView::OnZoomIn(wxCommandEvent&) {
    SetZoom(GetDoc()->GetScaleRate() + kZoomStep);
}

void CCreateCardView::OnUpdateZoomIn(wxUpdateUIEvent& event) {
    // The comparison is strict, so the command is already disabled when the rate equals kMaxZoom;
    // zooming out stops at kMinZoom in the same way.
    event.Enable(GetDoc()->GetScaleRate() < kMaxZoom);
}

void CCreateCardView::OnZoomOut(wxCommandEvent&) {
    SetZoom(GetDoc()->GetScaleRate() - kZoomStep);
}

void CCreateCardView::OnUpdateZoomOut(wxUpdateUIEvent& event) {
    event.Enable(GetDoc()->GetScaleRate() > kMinZoom);
}

void CCreateCardView::OnShowRulers(wxCommandEvent&) {
    m_bShowRulers = !m_bShowRulers;
    InvalidateAll();
}

void CCreateCardView::OnUpdateShowRulers(wxUpdateUIEvent& event) {
    event.Check(m_bShowRulers != FALSE);
}
