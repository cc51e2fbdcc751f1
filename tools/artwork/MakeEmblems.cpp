// Writes the two default stamp emblems into a folder (the program folder's "Image"):
// "country.bmp", a star inside a ring, and "part.bmp", a gold disc inside a ring. Black is the
// surround that a seal leaves out; operators replace the files with their own emblems.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/gdi/Brush.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/Pen.h"

namespace {

constexpr int kSize = 64;
constexpr COLORREF kRed = RGB(204, 0, 0);
constexpr COLORREF kGold = RGB(255, 204, 0);

// Fills and outlines in one colour while it lives.
class CSolidColour {
public:
    CSolidColour(CDC& dc, COLORREF colour)
        : m_dc(dc),
          m_brush(colour),
          m_pen(PS_SOLID, 1, colour),
          m_oldBrush(dc.SelectObject(&m_brush)),
          m_oldPen(dc.SelectObject(&m_pen)) {}
    ~CSolidColour() {
        m_dc.SelectObject(m_oldBrush);
        m_dc.SelectObject(m_oldPen);
    }
    CSolidColour(const CSolidColour&) = delete;
    CSolidColour& operator=(const CSolidColour&) = delete;

private:
    CDC& m_dc;
    CBrush m_brush;
    CPen m_pen;
    CBrush* m_oldBrush;
    CPen* m_oldPen;
};

void Disc(CDC& dc, int radius, COLORREF colour) {
    const CSolidColour solid(dc, colour);
    const int c = kSize / 2;
    dc.Ellipse(c - radius, c - radius, c + radius, c + radius);
}

void Star(CDC& dc, int radius, COLORREF colour) {
    CPoint points[10];
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? radius * 0.382 : radius;
        const double angle = -pi / 2 + i * pi / 5;
        points[i] = CPoint(static_cast<int>(std::lround(kSize / 2 + r * std::cos(angle))),
                           static_cast<int>(std::lround(kSize / 2 + r * std::sin(angle))));
    }
    const CSolidColour solid(dc, colour);
    dc.Polygon(points, 10);
}

bool Write(const CPixelBuffer& picture, const std::filesystem::path& path) {
    if (EncodePictureFile(picture, PictureFormat::Bmp, CString::FromUTF8(path.string())))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    CImageDC country(kSize, kSize);
    Disc(country, 30, kRed);
    Disc(country, 26, RGB(0, 0, 0));
    Star(country, 22, kRed);
    CImageDC part(kSize, kSize);
    Disc(part, 30, kRed);
    Disc(part, 24, RGB(0, 0, 0));
    Disc(part, 18, kGold);
    return Write(country.Pixels(), folder / "country.bmp") &&
                   Write(part.Pixels(), folder / "part.bmp")
               ? 0
               : 1;
}
