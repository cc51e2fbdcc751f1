// A scene painted through a real window's device context comes out with the same pixels
// as the same scene painted into a picture in memory.
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "platform/core/GbkCodec.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/WxDC.h"
#include "tests/support/TestSupport.h"

namespace {

// Paints one scene twice, through CWxDC in a shown window and through CImageDC in memory, and
// compares the results pixel by pixel with a small colour tolerance. The window paints only when a
// paint event reaches it, so events have to be pumped before its pixels are fetched through GDK. A
// second test hands CWxDC a memory DC that is already scaled, together with a printout, and checks
// that callers see printer units while the drawing lands scaled in the bitmap.
constexpr int kWidth = 160, kHeight = 100;

void PaintScene(CDC& dc) {
    // Filled before the mapping changes, so these 160 by 100 units are not stretched by the scale
    // set next.
    dc.FillSolidRect(CRect(0, 0, kWidth, kHeight), RGB(255, 255, 255));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    // 150 pixels for 100 units is a factor of 1.5: the rectangle from 4,4 to 40,30 lands at 6,6 to
    // 60,45.
    dc.SetViewportExt(150, 150);
    CPen pen(PS_SOLID, 2, RGB(200, 0, 0));
    CBrush brush(RGB(0, 90, 200));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(4, 4, 40, 30);
    dc.Ellipse(50, 4, 90, 30);
    CPen dash(PS_DASHDOT, 1, RGB(0, 128, 0));
    dc.SelectObject(&dash);
    dc.MoveTo(0, 40);
    dc.LineTo(100, 40);
    CRgn clip;
    // A clip region is in device pixels, unlike the drawing. The fill below maps from 0,40-40,66
    // to 0,60-60,99, so it lies in the region's box and loses only its corners.
    clip.CreateRoundRectRgn(0, 60, 60, 100, 20, 20);
    dc.SelectClipRgn(&clip);
    dc.FillSolidRect(CRect(0, 40, 40, 66), RGB(250, 200, 0));
    // With the clip still set, the text would vanish: its start at 44,46 maps to 66,69, right of
    // the region.
    dc.SelectClipRgn(nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -14;
    lf.lfWeight = FW_BOLD;
    const std::string face = GbkEncode(U8("黑体"));
    // copy adds no terminator; the zeroed struct and the limit of LF_FACESIZE - 1 keep the name
    // terminated.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(44, 46, U8("卡片 Card"));
}

class CSceneWindow : public wxWindow {
public:
    explicit CSceneWindow(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight)) {
        // With this style the background is not erased before the paint event, so the handler has
        // to cover the whole window itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC paint(this);
            CWxDC dc(paint);
            PaintScene(dc);
            ++m_paints;
        });
    }
    int m_paints = 0;
};

TEST(WxDCGui, WindowAndPictureGetTheSamePixels) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "scene", wxDefaultPosition,
                                 wxSize(kWidth + 40, kHeight + 40));
    CSceneWindow* window = new CSceneWindow(frame);
    frame->Show();
    // Waits up to about two seconds (200 times 10 ms) for the first paint; the loop ends early
    // once the handler has counted one.
    for (int i = 0; i < 200 && window->m_paints == 0; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    window->Refresh();
    window->Update();
    wxYield();
    ASSERT_GT(window->m_paints, 0);

    GdkWindow* gdkWindow = window->GTKGetDrawingWindow();
    ASSERT_NE(gdkWindow, nullptr);
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, kWidth, kHeight);
    ASSERT_NE(shot, nullptr);

    CImageDC picture(kWidth, kHeight);
    PaintScene(picture);

    const int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* bytes = gdk_pixbuf_get_pixels(shot);
    // One report for all differing pixels: their count, the box around them and the first.
    int different = 0, inked = 0;
    // The box starts inside out, so the first differing pixel sets all four sides.
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    std::ostringstream first;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Rows are stepped by the stride, which can exceed width times channels, and a pixel
            // may have a fourth channel that is not compared.
            const guchar* p = bytes + y * stride + x * channels;
            const COLORREF expected = picture.Pixels().GetPixel(x, y);
            inked += expected != RGB(255, 255, 255);
            const int d = std::abs(p[0] - GetRValue(expected)) +
                          std::abs(p[1] - GetGValue(expected)) +
                          std::abs(p[2] - GetBValue(expected));
            // The three channel differences are summed: 2 in each channel still passes, 7 in a
            // single one does not.
            if (d <= 6)
                continue;
            if (different++ == 0)
                first << x << "," << y << " window " << int(p[0]) << " " << int(p[1]) << " "
                      << int(p[2]) << " picture " << int(GetRValue(expected)) << " "
                      << int(GetGValue(expected)) << " " << int(GetBValue(expected));
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    g_object_unref(shot);
    frame->Destroy();
    wxYield();
    // Two blank images would match as well, so the picture must have more than 2000 of its 16000
    // pixels in a colour other than white.
    EXPECT_GT(inked, 2000);
    EXPECT_EQ(different, 0) << "pixels differ from " << left << "," << top << " to " << right << ","
                            << bottom << "; the first at " << first.str();
}

// Describes a page of 2400 by 1500 pixels at 600 per inch, which is 4 by 2.5 inches. OnPrintPage
// is there because wxPrintout leaves it pure virtual.
class CPagePrintout : public wxPrintout {
public:
    CPagePrintout() {
        SetPPIPrinter(600, 600);
        SetPageSizePixels(2400, 1500);
    }
    bool OnPrintPage(int) override { return true; }
};

TEST(WxDCGui, PreviewScalingLiesUnderThePrinterUnits) {
    // A preview draws printer pixels into a memory DC scaled down to the screen.
    wxBitmap bitmap(100, 100);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    memory.SetUserScale(0.25, 0.25);
    CPagePrintout printout;
    {
        CWxDC dc(memory, printout);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2400);
        dc.FillSolidRect(CRect(0, 0, 200, 200), RGB(255, 0, 0));
    }
    // The bitmap must leave the DC before it is converted, and the block above has ended the CWxDC
    // by then.
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    // 200 printer pixels times 0.25 end at bitmap pixel 50, so 49 is red and 51 is still white.
    // White has red 255 too; the green value tells them apart.
    EXPECT_EQ(image.GetRed(49, 49), 255);
    EXPECT_EQ(image.GetGreen(49, 49), 0);
    EXPECT_EQ(image.GetGreen(51, 51), 255);
}

}  // namespace
