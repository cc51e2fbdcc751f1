// A printout sent as an operator's print is, through GTK's printing without a dialog, to the
// tests' CUPS queue: the queue writes the job on the paper asked for, and a photo drawn
// whole with its JPEG reaches the printer as that JPEG.

#include <gtest/gtest.h>
#include <wx/print.h>

#include <algorithm>

#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/WxDC.h"
#include "tests/platform/gdi/TestJpegs.h"
#include "tests/support/CupsQueue.h"
#include "tests/support/PdfReading.h"
#include "tests/support/TestSupport.h"

namespace {

class CPhotoPrintout : public wxPrintout {
public:
    CPhotoPrintout(const JpegBytes& jpeg, int pages)
        : wxPrintout("photo"), m_jpeg(jpeg), m_picture(*DecodePicture(*jpeg)), m_pages(pages) {}

    bool OnPrintPage(int) override {
        CWxDC dc(*GetDC(), *this);
        dc.StretchPicture(CRect(95, 283, 626, 992), m_picture, m_picture.Rect(), m_jpeg);
        return true;
    }
    bool HasPage(int page) override { return page >= 1 && page <= m_pages; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
        *minPage = *from = 1;
        *maxPage = *to = m_pages;
    }

private:
    JpegBytes m_jpeg;
    CPixelBuffer m_picture;
    int m_pages;
};

TEST(CupsPrinterGui, APrintoutReachesTheQueueOnItsPaperWithItsPhotosAsJpeg) {
    std::string why;
    const std::optional<CupsTestQueue> queue = FindCupsTestQueue(why);
    if (!queue)
        GTEST_SKIP() << why;
    const std::vector<std::string> before = FolderEntries(queue->output);
    wxPrintData paper;
    paper.SetPrinterName(queue->name);
    paper.SetPaperId(wxPAPER_NONE);
    paper.SetPaperSize(wxSize(54, 86));  // whole millimetres only
    paper.SetOrientation(wxLANDSCAPE);
    wxPrintDialogData settings(paper);
    wxPrinter printer(&settings);
    const auto jpeg = std::make_shared<const std::vector<BYTE>>(NoiseJpeg(300, 400));
    CPhotoPrintout printout(jpeg, 2);
    ASSERT_TRUE(printer.Print(nullptr, &printout, false)) << wxPrinter::GetLastError();

    std::string job;
    for (int i = 0; i < 600 && job.empty(); ++i) {
        job = NewJobFile(*queue, before);
        wxMilliSleep(50);
    }
    ASSERT_FALSE(job.empty()) << "no job came out in " << queue->output;
    const std::vector<PdfPageSize> pages = PdfPageSizes(job);
    ASSERT_EQ(pages.size(), 2u);
    for (const PdfPageSize& page : pages) {  // GTK may turn the sheet itself
        EXPECT_NEAR(std::max(page.widthMm, page.heightMm), 86, 0.1);
        EXPECT_NEAR(std::min(page.widthMm, page.heightMm), 54, 0.1);
    }
    EXPECT_EQ(PdfImageEncodings(job), (std::vector<std::string>{"jpeg", "jpeg"}));
}

}  // namespace
