#include "app/production/CreateCardView.h"

#include <wx/utils.h>
#include <wx/window.h>

#include "app/res/Resource.h"
#include "app/workspace/document/VellinoDoc.h"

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
wxEND_EVENT_TABLE()
// clang-format on

CCreateCardView::CCreateCardView() = default;

CCreateCardView::~CCreateCardView() {
    CloseAllRecordsets();
}

void CCreateCardView::OnDraw(wxDC*) {}

void CCreateCardView::Redraw() {
    if (wxWindow* frame = GetFrame())
        frame->Refresh();
}

void CCreateCardView::BuildRecordInputs(CVellinoDoc& doc, IInputPane* pane) {
    m_pSources = std::make_unique<CRecordSources>(doc, m_inputs);
    m_pCommands = std::make_unique<CRecordCommands>(doc, *m_pSources, m_inputs);
    m_pSources->m_redraw = [this] { Redraw(); };
    m_pCommands->m_redraw = [this] { Redraw(); };
    m_pSources->BuildSources();
    m_pCommands->BuildBoundFieldInputs(pane);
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
    if (!m_pSources || !m_pSources->IsMoveEnabled(event.GetId(), m_pCommands->IsNewRecordPending()))
        return;
    const wxBusyCursor loading;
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
