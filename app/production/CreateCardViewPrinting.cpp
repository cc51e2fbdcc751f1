// The print and preview commands of the production view, its print settings commands and
// the framework's print protocol over its page code.

#include <wx/cmndata.h>
#include <wx/paper.h>
#include <wx/utils.h>

#include <optional>
#include <utility>

#include "app/production/CreateCardView.h"
#include "app/production/printing/CardPagePrinter.h"
#include "app/production/printing/CardPrintout.h"
#include "app/production/printing/PrintCommands.h"
#include "app/production/printing/PrintJob.h"
#include "app/res/Resource.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/ui/PromptService.h"

namespace {

CString Text(const char* utf8) {
    return CString::FromUTF8(utf8);
}

constexpr int kPrintCommands[] = {
    ID_PRINT_CURRENT,       ID_PRINT_BATCH,      ID_FILE_PRINT,        ID_FILE_PRINT_PREVIEW,
    ID_PREVIEW_ALL,         ID_PRINT_FRONT_ONLY, ID_PRINT_BACK_ONLY,   ID_PRINT_BOTH_SIDES,
    ID_LAMINATION_ADAPTIVE, ID_LAMINATION_NONE,  ID_POSITIONING_LINES, ID_CUTTING_LINES};

// The paper of the size (tenths of a millimetre, upright) as wx's paper list knows it; a
// card size it lacks joins the list under an id of its own, since the preview takes its
// page from that list and would fall back to A4.
wxPaperSize PreviewPaperId(const wxSize& size) {
    if (const wxPrintPaperType* known = wxThePrintPaperDatabase->FindPaperType(size))
        return known->GetId();
    static int nextId = wxPAPER_A1 + 1;
    const auto id = static_cast<wxPaperSize>(nextId++);
    wxThePrintPaperDatabase->AddPaperType(id, wxString::Format("%d x %d", size.x, size.y), size.x,
                                          size.y);
    return id;
}

// The print data of a run: the page of the card (or the A4 sheet) lying as the job says.
wxPrintData PrintDataFor(const CPrintJob& job, BOOL preview) {
    wxPrintData data;
    double widthMm = 0, heightMm = 0;
    job.GetPaperSize(widthMm, heightMm);
    const bool landscape = job.GetOrientation() == 1;
    data.SetOrientation(landscape ? wxLANDSCAPE : wxPORTRAIT);
    // The paper is given upright; the orientation turns it.
    if (landscape)
        std::swap(widthMm, heightMm);
    const wxSize tenths(static_cast<int>(widthMm * 10 + 0.5),
                        static_cast<int>(heightMm * 10 + 0.5));
    data.SetPaperId(preview ? PreviewPaperId(tenths) : wxPAPER_NONE);
    data.SetPaperSize(wxSize(tenths.x / 10, tenths.y / 10));
    return data;
}

}  // namespace

void CCreateCardView::BindPrintCommands() {
    for (const int id : kPrintCommands) {
        Bind(wxEVT_MENU, &CCreateCardView::OnPrintCommandEvent, this, id);
        Bind(wxEVT_UPDATE_UI, &CCreateCardView::OnUpdatePrintCommand, this, id);
    }
    Bind(wxEVT_MENU, &CCreateCardView::OnPreviewClose, this, AFX_ID_PREVIEW_CLOSE);
}

CPrintJob CCreateCardView::MakePrintJob(BOOL preview) const {
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    const BOOL previewOpen = preview || (main && main->m_bPreviewActive);
    return CPrintJob(*GetDoc(), m_pSources.get(), m_print,
                     CMainFrame::m_bPrintFlag && !previewOpen);
}

int CCreateCardView::GetCurrentIndexOfObject(const CBaseObject* object) const {
    return ::GetCurrentIndexOfObject(m_pSources.get(), object);
}

void CCreateCardView::OnPrintCommand(int id) {
    CVellinoDoc* doc = GetDoc();
    if (!doc)
        return;
    const PrintRun run = CPrintCommands(*doc, m_print).OnCommand(id);
    // Every record's run takes a while to prepare.
    std::optional<wxBusyCursor> waiting;
    if (run != PrintRun::None && m_print.m_bBatch)
        waiting.emplace();
    if (run == PrintRun::Print) {
        MoveSourcesToCurrent();
        InvalidateAll();
        RunPrint();
    } else if (run == PrintRun::Preview) {
        if (CMainFrame* main = TheVellinoApp().GetMainFrame())
            main->m_bPreviewActive = TRUE;
        OnPrintPreview();
        m_bReloadOnDraw = m_print.m_bBatch;
    }
}

void CCreateCardView::OnUpdatePrintCommand(wxUpdateUIEvent& event) {
    CVellinoDoc* doc = GetDoc();
    const std::optional<bool> checked =
        doc ? CPrintCommands(*doc, m_print).IsChecked(event.GetId()) : std::nullopt;
    if (checked)
        event.Check(*checked);
    else
        event.Enable(true);
}

// The first step of both print commands: every source on its current record.
void CCreateCardView::MoveSourcesToCurrent() {
    if (m_pSources)
        LoadCurrentRecords(*m_pSources);
}

// After "预览所有" the preview left the sources on their first records.
void CCreateCardView::ReloadCurrentRecords() {
    if (!m_bReloadOnDraw)
        return;
    m_bReloadOnDraw = 0;
    MoveSourcesToCurrent();
}

void CCreateCardView::RunPrint() {
    if (!CPrintCommands::CheckPrinter())
        return;
    wxPrintData data = PrintDataFor(MakePrintJob(FALSE), FALSE);
    wxPrintDialogData dialog(data);
    wxPrinter printer(&dialog);
    CCardPrintout printout(*this, FALSE, &printer.GetPrintDialogData().GetPrintData());
    if (!printer.Print(GetFrame(), &printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
        AfxMessageBox(Text("打印失败"), MB_OK);
}

void CCreateCardView::OnPrintPreview() {
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    if (main)
        main->ShowPropertyBar(FALSE);
    wxPrintData data = PrintDataFor(MakePrintJob(TRUE), TRUE);
    auto* preview = new CCardPrintPreview(*this, &data);
    if (!preview->IsOk()) {
        delete preview;
        EndPreview();
        AfxMessageBox(Text("无法打开打印预览"), MB_OK);
        return;
    }
    auto* frame = new CCardPreviewFrame(preview, main, *this);
    frame->Initialize();
    frame->Show();
    m_pPreviewFrame = frame;
}

void CCreateCardView::OnPreviewClose(wxCommandEvent&) {
    if (m_pPreviewFrame)
        m_pPreviewFrame->Close();
}

BOOL CCreateCardView::OnPreparePrinting(CPrintInfo* info) {
    info->SetMaxPage(static_cast<UINT>(MakePrintJob(info->m_bPreview).GetPageCount()));
    return TRUE;
}

// Between the pages of a printer's or a preview's run the operator may use the view: the
// objects, the inputs and the record sets go back to the view's own records after each page.
void CCreateCardView::OnPrint(CDC* dc, CPrintInfo* info) {
    MakePrintJob(info->m_bPreview).PrintPage(dc, info);
    MoveSourcesToCurrent();
}

// The end of any run, a closed preview too.
void CCreateCardView::OnEndPrinting(CDC*, CPrintInfo*) {
    EndPreview();
}

void CCreateCardView::EndPreview() {
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    if (!main)
        return;
    main->ShowPropertyBar(TRUE);
    main->m_bPreviewActive = FALSE;
}
