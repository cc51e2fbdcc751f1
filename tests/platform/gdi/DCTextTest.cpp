// Text through the device context: fonts from LOGFONTA, the face-name map, extents,
// character extra, turned text and DrawText's flags, on pictures in memory.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/GbkCodec.h"
#include "platform/gdi/ImageDC.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

LOGFONTA Font(const char* utf8Face, LONG height, LONG escapement = 0) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    const std::string face = GbkEncode(U8(utf8Face));
    std::memcpy(lf.lfFaceName, face.data(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    return lf;
}

struct TextCanvas {
    CImageDC dc;
    CFont font;
    TextCanvas(int w, int h, const LOGFONTA& lf) : dc(w, h) {
        dc.FillSolidRect(CRect(0, 0, w, h), kWhite);
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
    }
    // Bounding box of every pixel that is not white; empty when there is none.
    CRect Ink() {
        const CPixelBuffer& p = dc.Pixels();
        CRect box(p.Width(), p.Height(), -1, -1);
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
                if (p.GetPixel(x, y) != kWhite) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.right < 0 ? CRect() : box;
    }
};

TEST(DCText, ChineseFacesDrawRealGlyphs) {
    // Each face draws the character with its own font; a character that no font has
    // draws the same missing-glyph box in both.
    const CString text = U8("永和");
    CPixelBuffer drawn[2], missing[2];
    const char* faces[2] = {"黑体", "宋体"};
    for (int i = 0; i < 2; ++i) {
        TextCanvas canvas(80, 48, Font(faces[i], -32));
        canvas.dc.TextOut(4, 4, text);
        EXPECT_FALSE(canvas.Ink().IsRectEmpty()) << faces[i];
        drawn[i] = canvas.dc.Pixels();
        TextCanvas box(80, 48, Font(faces[i], -32));
        box.dc.TextOut(4, 4, CString(wxUniChar(0x10FFFD)) + CString(wxUniChar(0x10FFFC)));
        missing[i] = box.dc.Pixels();
        EXPECT_NE(drawn[i], missing[i]) << faces[i];
    }
    EXPECT_NE(drawn[0], drawn[1]);
}

TEST(DCText, HeightSignChoosesEmOrCellHeight) {
    CImageDC dc(4, 4);
    CFont em, cell;
    const LOGFONTA emFont = Font("Arial", -20), cellFont = Font("Arial", 20);
    em.CreateFontIndirect(&emFont);
    cell.CreateFontIndirect(&cellFont);
    CSize emSize, cellSize;
    dc.SelectObject(&em);
    dc.GetTextExtentPoint32("H", &emSize);
    dc.SelectObject(&cell);
    dc.GetTextExtentPoint32("H", &cellSize);
    EXPECT_EQ(cellSize.cy, 20);
    EXPECT_GT(emSize.cy, 20);  // the cell is taller than the em
}

TEST(DCText, CharacterExtraFollowsEveryCharacterIncludingTheLast) {
    TextCanvas canvas(200, 40, Font("Arial", -20));
    CSize plain, spaced, one, oneSpaced;
    canvas.dc.GetTextExtentPoint32("ABC", &plain);
    canvas.dc.GetTextExtentPoint32("A", &one);
    canvas.dc.SetTextCharacterExtra(7);
    canvas.dc.GetTextExtentPoint32("ABC", &spaced);
    canvas.dc.GetTextExtentPoint32("A", &oneSpaced);
    EXPECT_NEAR(spaced.cx - plain.cx, 21, 1);
    EXPECT_EQ(oneSpaced.cx - one.cx, 7);

    // The ink of the spaced text ends well before its extent: the last extra is blank.
    canvas.dc.TextOut(0, 0, "III");
    const CRect ink = canvas.Ink();
    CSize extent;
    canvas.dc.GetTextExtentPoint32("III", &extent);
    EXPECT_LE(ink.right, extent.cx - 7);
}

TEST(DCText, SpacedTextDrawsTheSameWhateverFollowsBeyondThePicture) {
    // Characters outside the picture are skipped; those that show, the ones cut at either
    // edge included, are drawn as in a text that ends with the picture.
    CString shortText, longText;
    for (int i = 0; i < 12; ++i)
        shortText += i % 2 ? "W" : "A";
    for (int i = 0; i < 40000; ++i)
        longText += i % 2 ? "W" : "A";
    for (const int turned : {0, 300}) {
        TextCanvas shortCanvas(120, 60, Font("Arial", -20, turned));
        TextCanvas longCanvas(120, 60, Font("Arial", -20, turned));
        for (TextCanvas* canvas : {&shortCanvas, &longCanvas})
            canvas->dc.SetTextCharacterExtra(5);
        shortCanvas.dc.TextOut(-9, 30, shortText);
        longCanvas.dc.TextOut(-9, 30, longText);
        EXPECT_FALSE(shortCanvas.Ink().IsRectEmpty()) << turned;
        EXPECT_EQ(shortCanvas.dc.Pixels(), longCanvas.dc.Pixels()) << "escapement " << turned;
    }
}

TEST(DCText, TurnedTextStartsAtItsReferencePoint) {
    struct Case {
        LONG escapement;
        bool inkAbove, inkRight;
    };
    // At 90 degrees the text runs upward from the point, its cell to the right; at 270
    // downward, its cell to the left; at 180 leftward, the cell above.
    const Case cases[] = {{900, true, true}, {2700, false, false}, {1800, true, false}};
    for (const Case& c : cases) {
        TextCanvas canvas(200, 200, Font("Arial", -20, c.escapement));
        canvas.dc.TextOut(100, 100, "HHHH");
        const CRect ink = canvas.Ink();
        ASSERT_FALSE(ink.IsRectEmpty());
        if (c.escapement == 900) {
            EXPECT_LE(ink.bottom, 101);
            EXPECT_LT(ink.top, 70);
            EXPECT_GE(ink.left, 99);
        } else if (c.escapement == 2700) {
            EXPECT_GE(ink.top, 99);
            EXPECT_GT(ink.bottom, 130);
            EXPECT_LE(ink.right, 101);
        } else {
            EXPECT_LE(ink.right, 101);
            EXPECT_LT(ink.left, 70);
            EXPECT_LE(ink.bottom, 101);
        }
    }
}

TEST(DCText, AnyEscapementTurnsAboutTheReferencePoint) {
    // 45 degrees: the text runs up and to the right from the point.
    TextCanvas canvas(200, 200, Font("Arial", -20, 450));
    canvas.dc.TextOut(60, 140, "HHHHHH");
    const CRect ink = canvas.Ink();
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, 58);
    EXPECT_GT(ink.right, 120);
    EXPECT_LT(ink.top, 90);
    EXPECT_LE(ink.bottom, 140 + 22);
}

TEST(DCText, DrawTextCalcRectAlignmentAndPrefixes) {
    TextCanvas canvas(300, 100, Font("Arial", -20));
    CSize one, amp;
    canvas.dc.GetTextExtentPoint32("AB", &one);
    canvas.dc.GetTextExtentPoint32("A&B", &amp);

    CRect calc(10, 10, 10, 10);
    const int height = canvas.dc.DrawText("A&&B\nAB", &calc, DT_CALCRECT | DT_NOCLIP);
    EXPECT_EQ(calc.left, 10);
    EXPECT_EQ(calc.Width(), amp.cx);  // "&&" counts as one "&"
    EXPECT_EQ(height, 2 * one.cy);
    EXPECT_EQ(calc.Height(), height);

    CRect box(0, 0, 300, 40);
    canvas.dc.DrawText("AB", &box, DT_RIGHT);
    const CRect right = canvas.Ink();
    EXPECT_LE(right.right, 300);
    EXPECT_GT(right.left, 300 - one.cx - 2);

    TextCanvas centred(300, 100, Font("Arial", -20));
    centred.dc.DrawText("AB", &box, DT_CENTER);
    const CRect mid = centred.Ink();
    EXPECT_NEAR((mid.left + mid.right) / 2, 150, 3);
}

TEST(DCText, WordBreakKeepsLinesWithinTheBox) {
    TextCanvas canvas(400, 200, Font("Arial", -20));
    CSize word;
    canvas.dc.GetTextExtentPoint32("Wide Wide", &word);
    CRect box(0, 0, word.cx + 1, 200);
    CRect calc = box;
    const int height = canvas.dc.DrawText("Wide Wide Wide", &calc, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height, 2 * word.cy);
    EXPECT_LE(calc.Width(), box.Width());

    // Chinese text breaks between any two characters.
    CSize han;
    canvas.dc.GetTextExtentPoint32(U8("中"), &han);
    CRect narrow(0, 0, han.cx * 3 + 1, 200);
    EXPECT_EQ(canvas.dc.DrawText(U8("中文字体测试"), &narrow, DT_CALCRECT | DT_WORDBREAK),
              2 * han.cy);
}

TEST(DCText, ClippedUnlessNoClip) {
    TextCanvas clipped(200, 60, Font("Arial", -30));
    CRect small(0, 0, 20, 60);
    clipped.dc.DrawText("WWWW", &small, DT_LEFT);
    EXPECT_LE(clipped.Ink().right, 20);

    TextCanvas free(200, 60, Font("Arial", -30));
    free.dc.DrawText("WWWW", &small, DT_LEFT | DT_NOCLIP);
    EXPECT_GT(free.Ink().right, 40);
}

TEST(DCText, TurnedDrawTextPlacesTheLineAsAnUnturnedOne) {
    // DT_CENTER at 90 degrees: the line starts where an unturned centred line would,
    // at the rectangle's top, and runs upward from there.
    TextCanvas canvas(300, 300, Font("Arial", -20, 900));
    CSize extent;
    canvas.dc.GetTextExtentPoint32("HHH", &extent);
    CRect box(100, 200, 200, 250);
    canvas.dc.DrawText("HHH", &box, DT_CENTER | DT_NOCLIP);
    const CRect ink = canvas.Ink();
    const int start = 100 + (100 - extent.cx) / 2;
    EXPECT_GE(ink.left, start - 1);
    EXPECT_LE(ink.bottom, 201);
    EXPECT_NEAR(ink.bottom - ink.top, extent.cx, 4);
}

TEST(DCText, OpaqueBackgroundFillsTheCell) {
    TextCanvas canvas(100, 40, Font("Arial", -20));
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(0, 255, 0));
    canvas.dc.TextOut(0, 0, "..");
    CSize extent;
    canvas.dc.GetTextExtentPoint32("..", &extent);
    EXPECT_EQ(canvas.dc.Pixels().GetPixel(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(canvas.dc.Pixels().GetPixel(extent.cx + 2, 1), kWhite);
}

TEST(DCText, ReferenceContextMeasuresAt96Dpi) {
    CReferenceDC dc;
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    CFont font;
    const LOGFONTA lf = Font("黑体", -29);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    CSize a, b;
    dc.GetTextExtentPoint32(U8("静态文本"), &a);
    CReferenceDC again;
    again.SelectObject(&font);
    again.GetTextExtentPoint32(U8("静态文本"), &b);
    EXPECT_EQ(a, b);
    EXPECT_NEAR(a.cx, 4 * 29, 4);
}

}  // namespace
