// A clip region on a PDF page keeps its edges where the device's pixels put them, not
// where the nearest whole point of the PDF would.

#include <gtest/gtest.h>

#include "platform/gdi/PdfDC.h"
#include "tests/support/PdfReading.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(PdfClipEdges, AClippedFillEndsAtTheClipsOwnPixels) {
    // Fault guarded: an unsmoothed clip snapped to whole points, up to four pixels off at
    // 600 dpi, and the cards of a lamination sheet left their slots.
    constexpr int kDpi = 600;
    const CRect clips[] = {{188, 47, 2340, 1405}, {2577, 5622, 4729, 6980}, {100, 100, 900, 900}};
    for (const CRect& clip : clips) {
        SCOPED_TRACE(testing::Message()
                     << clip.left << "," << clip.top << " to " << clip.right << "," << clip.bottom);
        CTempFolder folder;
        const std::string path = folder.File("clip.pdf");
        {
            CPdfDC dc(CString::FromUTF8(path), 210, 297, kDpi);
            CRgn region;
            region.CreateRectRgnIndirect(clip);
            dc.SelectClipRgn(&region, RGN_COPY);
            dc.FillSolidRect(CRect(0, 0, 4961, 7016), RGB(0, 0, 0));
            dc.EndPage();
            ASSERT_TRUE(dc.Close());
        }
        const std::optional<GreyPage> page = RenderPageGrey(path, 1, kDpi);
        ASSERT_TRUE(page);
        const CRect ink = InkBox(*page, CRect(0, 0, page->width, page->height));
        EXPECT_NEAR(ink.left, clip.left, 1);
        EXPECT_NEAR(ink.top, clip.top, 1);
        EXPECT_NEAR(ink.right, clip.right, 1);
        EXPECT_NEAR(ink.bottom, clip.bottom, 1);
    }
}

}  // namespace
