/*
 * Works out a run's page count and paper from the document, the settings and the record sources,
 * and prints its pages. The settings are copied at construction, so later switches do not reach a
 * job already made. For a PDF, PrintToPdf wraps the page loop and reloads the current records
 * afterwards, because PrintPage leaves the page's records loaded. Marks written during that loop
 * share one transaction, committed only after the file has closed.
 */
#include "app/production/printing/PrintJob.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "app/production/RecordSources.h"
#include "app/production/printing/CardPagePrinter.h"
#include "app/production/printing/LaminationSheet.h"
#include "app/workspace/document/VellinoDoc.h"
#include "platform/data/ComError.h"
#include "platform/data/TransactionScope.h"
#include "platform/gdi/PdfDC.h"
#include "platform/gdi/PrintInfo.h"

namespace {

constexpr double kA4ShortMm = 210.0;
constexpr double kA4LongMm = 297.0;

}  // namespace

CPrintJob::CPrintJob(CVellinoDoc& doc, CRecordSources* sources, const SPrintSettings& settings,
                     BOOL writeMarks)
    : m_doc(doc), m_pSources(sources), m_settings(settings), m_bWriteMarks(writeMarks) {}

// The bound table decides how many cards a batch has: a longer photo table adds none.
int CPrintJob::GetPageCount() const {
    // Source 0 is the bound table. Without sources or a current record, PrintPageCount takes a
    // batch as one card.
    const SDataBase* bound =
        m_pSources && m_pSources->GetSize() > 0 ? m_pSources->GetAt(0) : nullptr;
    const BOOL hasRecords = bound && bound->HasCurrentRecord();
    return PrintPageCount(m_settings, hasRecords, hasRecords ? bound->m_nRecordCount : 0,
                          CLaminationSheet::GetCardsPerSheet(m_doc.m_strStandard));
}

int CPrintJob::GetOrientation() const {
    const CLaminationSheet sheet(m_doc.m_strStandard, m_doc.m_byOrientation, m_doc.m_rcCard);
    return PrintOrientation(m_settings, m_doc.m_byOrientation, sheet.GetSheetOrientation());
}

void CPrintJob::GetPaperSize(double& widthMm, double& heightMm) const {
    if (m_settings.m_bLamination) {
        // The sheet starts upright at 210 by 297 and becomes 297 by 210 when the run is landscape.
        widthMm = kA4ShortMm;
        heightMm = kA4LongMm;
        if (GetOrientation() == 1)
            std::swap(widthMm, heightMm);
        return;
    }
    widthMm = m_doc.m_rcCard.Width() / m_doc.m_fUnitsPerMm;
    heightMm = m_doc.m_rcCard.Height() / m_doc.m_fUnitsPerMm;
}

BOOL CPrintJob::PrintPage(CDC* dc, CPrintInfo* info) {
    CCardPagePrinter printer(m_doc, m_pSources, m_settings, m_bWriteMarks);
    return printer.PrintPage(dc, info);
}

PdfPrintResult CPrintJob::PrintToPdf(const CString& path) {
    const PdfPrintResult result = PrintPagesToPdf(path);
    // Runs whatever the result, since a stopped or failed run may already have moved the records.
    if (m_pSources)
        LoadCurrentRecords(*m_pSources);
    return result;
}

PdfPrintResult CPrintJob::PrintPagesToPdf(const CString& path) {
    double widthMm = 0, heightMm = 0;
    GetPaperSize(widthMm, heightMm);
    CPdfDC pdf(path, widthMm, heightMm, kPdfDpi);
    if (!pdf.IsOk())
        return PdfPrintResult::WriteFailed;
    // The run's marks stand or fall with its file: no card of it is printed before the file is
    // written. One commit for the run also spares the disk a sync for every card.
    std::optional<CTransactionScope> marks;
    if (const _ConnectionPtr connection = MarkConnection(); m_bWriteMarks && connection)
        marks.emplace(connection, false);
    CPrintInfo info;
    info.SetMaxPage(static_cast<UINT>(GetPageCount()));
    for (UINT page = info.GetMinPage(); page <= info.GetMaxPage(); ++page) {
        info.m_nCurPage = page;
        if (!PrintPage(&pdf, &info) || !info.m_bContinuePrinting) {
            // The file is closed before it is removed, because Windows does not normally delete a
            // file that is still open. Returning here also skips the commit below.
            pdf.Close();
            std::remove(path.utf8_str());
            return PdfPrintResult::Stopped;
        }
        pdf.EndPage();
    }
    // The result of closing must be known before the commit, or marks could be kept for cards
    // whose file was never completed.
    if (!pdf.Close())
        return PdfPrintResult::WriteFailed;
    if (marks && marks->Active()) {
        try {
            marks->Commit();
        } catch (const _com_error&) {
            // A mark that cannot be written never stops the cards, as on a printer.
        }
    }
    return PdfPrintResult::Printed;
}

_ConnectionPtr CPrintJob::MarkConnection() const {
    // WritePrintMark tests the same pointer to choose the mark table, so the transaction is on the
    // connection that takes the update.
    return m_doc.m_flagTable.m_pConnection ? m_doc.m_flagTable.m_pConnection
                                           : m_doc.m_dbInfo.GetConnectionPrt();
}
