// The recording context keeps logical coordinates; the PDF context writes pages of an
// exact size that an independent reader (pdfinfo, pdftoppm) accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/gdi/PdfDC.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(RecordingDC, KeepsCallsInLogicalUnitsWithTheirPen) {
    CRecordingDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    // The mapping enlarges 2.5 times, so (10, 20) would be (25, 50) on a device. The points
    // checked below are the ones passed in.
    dc.SetViewportExt(250, 250);
    CPen pen(PS_DASHDOT, 3, RGB(1, 2, 3));
    dc.SelectObject(&pen);
    dc.MoveTo(10, 20);
    dc.LineTo(30, 40);
    const CPoint tri[] = {{0, 0}, {5, 0}, {0, 5}};
    dc.Polygon(tri, 3);
    CRect box(0, 0, 50, 50);
    dc.DrawText("x", &box, DT_CALCRECT);

    // Three calls for the line, the polygon and the text: MoveTo adds none of its own but supplies
    // the first point of the line's Polyline.
    ASSERT_EQ(dc.Calls().size(), 3u);
    const CDrawCall& line = dc.Calls()[0];
    EXPECT_EQ(line.name, "Polyline");
    EXPECT_EQ(line.points, (std::vector<CPoint>{{10, 20}, {30, 40}}));
    EXPECT_EQ(line.pen.Style(), PS_DASHDOT);
    EXPECT_EQ(line.pen.Width(), 3);
    EXPECT_EQ(line.pen.Colour(), RGB(1, 2, 3));
    EXPECT_EQ(dc.Calls()[1].points.size(), 3u);
    EXPECT_EQ(dc.Calls()[2].format, DT_CALCRECT);
    EXPECT_GT(box.Width(), 0);  // measured as the reference screen measures
}

// Runs a shell command and returns what it prints. An exit status is not looked at: a tool that
// fails or is not installed shows up as text the checks do not find.
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

TEST(PdfDC, WritesACardSizedPageThatReadsBack) {
    CTempFolder folder;
    const std::string path = folder.File("card.pdf");
    {
        // The size is in millimetres: 85.6 / 25.4 x 300 gives the 1011 pixels checked below, and
        // 85.6 / 25.4 x 72 the 242.646 points pdfinfo reports.
        CPdfDC dc(CString::FromUTF8(path), 85.6, 53.98, 300);
        ASSERT_TRUE(dc.IsOk());
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 1011);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
        dc.FillSolidRect(CRect(0, 0, 1011, 100), RGB(255, 0, 0));
        dc.TextOut(10, 200, U8("中文 Text"));
        dc.EndPage();
        // The block ends with the document closed, before other programs read the file.
        EXPECT_TRUE(dc.Close());
    }
    const std::string info = Output("pdfinfo '" + path + "' 2>&1");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("242.646 x 153.014 pts"), std::string::npos) << info;
    // The red band is at the top of the rendered page.
    const std::string ppm = Output("pdftoppm -r 30 -f 1 -l 1 '" + path + "' | head -c 100000");
    ASSERT_GT(ppm.size(), 20u);
    // The PPM header ends with the maximum value and a newline; the four characters skipped lead
    // to the red byte of the top left pixel.
    const std::size_t pixels = ppm.find("255\n") + 4;
    EXPECT_EQ(static_cast<unsigned char>(ppm[pixels]), 255);
    EXPECT_LT(static_cast<unsigned char>(ppm[pixels + 1]), 30);
}

}  // namespace
