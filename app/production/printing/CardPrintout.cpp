#include "app/production/printing/CardPrintout.h"

#include "app/production/CreateCardView.h"
#include "app/production/printing/PrintJob.h"
#include "app/res/Resource.h"
#include "platform/gdi/PrinterPaper.h"
#include "platform/gdi/WxDC.h"

CCardPrintout::CCardPrintout(CCreateCardView& view, BOOL preview, const wxPrintData* printerRun)
    : wxPrintout(CString::FromUTF8("卡片制作")), m_view(view), m_pPrinterRun(printerRun) {
    m_info.m_bPreview = preview;
}

void CCardPrintout::OnPreparePrinting() {
    m_view.OnPreparePrinting(&m_info);
    if (!m_pPrinterRun)
        return;
    double widthMm = 0, heightMm = 0;
    m_view.MakePrintJob(m_info.m_bPreview).GetPaperSize(widthMm, heightMm);
    PrintOnExactPaper(*this, *m_pPrinterRun, widthMm, heightMm);
}

void CCardPrintout::GetPageInfo(int* minPage, int* maxPage, int* selectionFrom, int* selectionTo) {
    *minPage = *selectionFrom = static_cast<int>(m_info.GetMinPage());
    *maxPage = *selectionTo = static_cast<int>(m_info.GetMaxPage());
}

bool CCardPrintout::HasPage(int page) {
    return page >= static_cast<int>(m_info.GetMinPage()) &&
           page <= static_cast<int>(m_info.GetMaxPage());
}

bool CCardPrintout::OnPrintPage(int page) {
    wxDC* target = GetDC();
    if (!target || !m_info.m_bContinuePrinting)
        return false;
    // The preview draws into a picture of the page at its zoom: the page's printer pixels
    // are scaled to it here.
    if (IsPreview()) {
        int width = 0, height = 0;
        GetPageSizePixels(&width, &height);
        const wxSize shown = target->GetSize();
        if (width > 0 && height > 0)
            target->SetUserScale(static_cast<double>(shown.x) / width,
                                 static_cast<double>(shown.y) / height);
    }
    CWxDC dc(*target, *this);
    m_info.m_nCurPage = static_cast<UINT>(page);
    m_view.OnPrint(&dc, &m_info);
    return m_info.m_bContinuePrinting != FALSE;
}

// The preview draws its pages one by one, each inside a run of its own: its end comes
// when its frame closes.
void CCardPrintout::OnEndPrinting() {
    if (!m_info.m_bPreview)
        m_view.OnEndPrinting(nullptr, &m_info);
}

CCardPrintPreview::CCardPrintPreview(CCreateCardView& view, wxPrintData* data)
    : wxPrintPreview(new CCardPrintout(view, TRUE), new CCardPrintout(view, FALSE), data),
      m_view(view) {}

// As the framework's print command: the mode of the last print or preview, from the
// record the operator stands on.
bool CCardPrintPreview::Print(bool) {
    m_view.OnPrintCommand(ID_FILE_PRINT);
    return true;
}

CCardPreviewFrame::CCardPreviewFrame(CCardPrintPreview* preview, wxWindow* parent,
                                     CCreateCardView& view)
    : wxPreviewFrame(preview, parent, CString::FromUTF8("打印预览"), wxDefaultPosition,
                     wxSize(900, 700)),
      m_view(view) {
    // The preview's own buttons are no commands of the main frame, which would disable them.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    Bind(wxEVT_CLOSE_WINDOW, &CCardPreviewFrame::OnCloseWindow, this);
}

void CCardPreviewFrame::OnCloseWindow(wxCloseEvent& event) {
    m_view.OnEndPrinting(nullptr, nullptr);
    wxPreviewFrame::OnCloseWindow(event);
}
