#pragma once
// A print run of card production over the record sources: its page count, the paper and
// its orientation, and the pages printed one by one through the card page printer, on a
// printer or preview the framework hands over, or straight into a PDF file.

#include "app/production/printing/PrintSettings.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/data/AdoPointers.h"

class CDC;
class CPrintInfo;
class CRecordSources;
class CVellinoDoc;

enum class PdfPrintResult {
    Printed,
    Stopped,     // a page ended the run; the file is removed
    WriteFailed  // the file could not be made or written
};

class CPrintJob {
public:
    // sources: null when production has none. writeMarks: the print-mark switch is on and
    // no preview is open.
    CPrintJob(CVellinoDoc& doc, CRecordSources* sources, const SPrintSettings& settings,
              BOOL writeMarks);

    int GetPageCount() const;
    // 0 portrait, 1 landscape, for every page of the run.
    int GetOrientation() const;
    // The page in millimetres, as it lies: the card, or the A4 sheet on lamination.
    void GetPaperSize(double& widthMm, double& heightMm) const;

    // Page info->m_nCurPage; FALSE when the run is to stop. The card objects and inputs
    // keep the page's records until the current ones are loaded again (LoadCurrentRecords).
    BOOL PrintPage(CDC* dc, CPrintInfo* info);
    // Every page into a PDF file at the resolution the card printers use, with nothing
    // else running meanwhile; the current records are loaded again once, at the end.
    PdfPrintResult PrintToPdf(const CString& path);

    static constexpr int kPdfDpi = 600;

private:
    PdfPrintResult PrintPagesToPdf(const CString& path);
    // The connection the print marks are written through; null without a database.
    _ConnectionPtr MarkConnection() const;

    CVellinoDoc& m_doc;
    CRecordSources* m_pSources;
    SPrintSettings m_settings;
    BOOL m_bWriteMarks;
};
