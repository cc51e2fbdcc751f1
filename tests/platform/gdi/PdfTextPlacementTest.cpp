// Text on a PDF page stays in its box whatever was drawn before it: fonts first used after
// other text are measured in device units, not in the page's points.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/PdfDC.h"
#include "tests/support/TestSupport.h"

namespace {

struct SLine {
    int height;  // lfHeight: negative the em, positive the cell
    CRect box;   // card units, tenths of a millimetre
};

// Which rows of a greyscale PGM carry ink.
std::vector<bool> InkedRows(const std::string& pgm) {
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    const std::string pixels((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    std::vector<bool> rows(static_cast<std::size_t>(height), false);
    for (std::size_t i = 0; i < pixels.size() && width > 0; ++i) {
        if (static_cast<unsigned char>(pixels[i]) < 128)
            rows[i / static_cast<std::size_t>(width)] = true;
    }
    return rows;
}

TEST(PdfText, EachLineInksInsideItsBox) {
    const SLine lines[] = {
        {-46, CRect(100, 20, 500, 80)},   {-24, CRect(100, 100, 500, 130)},
        {-52, CRect(100, 160, 500, 220)}, {40, CRect(100, 260, 500, 300)},
        {-22, CRect(100, 340, 500, 370)}, {-28, CRect(100, 420, 500, 455)},
    };
    CTempFolder folder;
    const std::string path = folder.File("texts.pdf");
    {
        CPdfDC dc(CString::FromUTF8(path), 85.6, 54.0, 600);
        ASSERT_TRUE(dc.IsOk());
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(856, 540);
        dc.SetViewportExt(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        for (const SLine& line : lines) {
            LOGFONTA font{};
            font.lfHeight = line.height;
            CFont made;
            made.CreateFontIndirect(&font);
            CFont* old = dc.SelectObject(&made);
            CRect box = line.box;
            dc.DrawText(U8("示例 Text"), &box, DT_NOCLIP);
            dc.SelectObject(old);
        }
        dc.EndPage();
        ASSERT_TRUE(dc.Close());
    }
    // Card units to the rendering's rows: 600 dpi is 600 / 254 pixels a unit.
    const double scale = 600.0 / 254.0;
    const std::optional<std::string> pgm = RunCommand("pdftoppm -r 600 -gray '" + path + "'");
    ASSERT_TRUE(pgm);
    const std::vector<bool> rows = InkedRows(*pgm);
    ASSERT_FALSE(rows.empty());
    // Each line's ink lies in its box, with a line's leading around it.
    const int count = static_cast<int>(std::size(lines));
    for (int i = 0; i < count; ++i) {
        const int from = i == 0 ? 0 : static_cast<int>(lines[i - 1].box.bottom * scale) + 1;
        const int to = i + 1 == count ? static_cast<int>(rows.size())
                                      : static_cast<int>(lines[i + 1].box.top * scale);
        int first = -1, last = -1;
        for (int y = from; y < to; ++y) {
            if (rows[static_cast<std::size_t>(y)]) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        const double tolerance = 0.25 * lines[i].box.Height() * scale;
        ASSERT_GE(first, 0) << "font " << lines[i].height << " drew nothing in its band";
        EXPECT_GE(first, lines[i].box.top * scale - tolerance) << "font " << lines[i].height;
        EXPECT_LE(last, lines[i].box.bottom * scale + tolerance) << "font " << lines[i].height;
    }
}

}  // namespace
