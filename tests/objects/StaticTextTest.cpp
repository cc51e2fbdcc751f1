/*
 * Checks a static text object by drawing, sizing, turning, saving and copying it, without a window
 * or a real printer. Settings are often written straight into its fields; drawing then breaks the
 * text into lines and fits the box to them, so the wrap tests read the box only after OnDraw. A
 * recording device keeps the calls with their text and font, while an image device gives pixels
 * that show where the ink landed. The record tests save under the counter's number as the stream
 * name, then compare bytes or load them into a fresh object. Expected text sizes come from the
 * object's own CalTextArea, so they follow the fonts at hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "objects/StaticText.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/objects/FakeMenu.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/objects/TextInk.h"

using namespace MenuItems;

namespace {

constexpr COLORREF White = RGB(255, 255, 255);

// Walks the whole list so that the last DrawText wins, and gives null when no text was drawn. The
// pointer leads into the device's own list, so it is good only while that device lives and records
// nothing more.
const CDrawCall* LastText(const CRecordingDC& dc) {
    const CDrawCall* found = nullptr;
    for (const CDrawCall& call : dc.Calls())
        if (call.name == "DrawText")
            found = &call;
    return found;
}

// The text's single-line height in the default font, measured on the reference screen.
LONG LineHeight(CStaticText& t) {
    return t.CalTextArea(&t.m_logFont, "A", 0).cy;
}

TEST(StaticText, NewTextShowsItsPlaceholderInBoldHei) {
    CStaticText t;
    CRecordingDC dc;
    t.OnDraw(&dc);
    const CDrawCall* call = LastText(dc);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->text, U8("静态文本"));
    EXPECT_EQ(call->font.lfWeight, FW_BOLD);
    EXPECT_EQ(call->font.lfHeight, -29);
    EXPECT_EQ(std::string(call->font.lfFaceName), GbkEncode(U8("黑体")));
    EXPECT_TRUE(call->format & DT_CENTER);
    const CSize size = t.GetDefaultSize();
    // The default size must be that of the placeholder, as no text has been set yet. The lower
    // bounds below are looser: a line of at least the font's 29 units, and at least 25 units for
    // each of the four characters.
    EXPECT_EQ(size, t.CalTextArea(&t.m_logFont, U8("静态文本"), 0));
    EXPECT_GE(size.cy, 29);
    EXPECT_GE(size.cx, 4 * 25);
}

TEST(StaticText, AmpersandIsOneCharacterWithAndWithoutWrap) {
    CStaticText t;
    // Measuring counts a bare ampersand as a visible character. DrawText by default takes it as a
    // prefix that underlines the next character, so the drawn string has to carry it doubled to
    // show one.
    EXPECT_GT(t.CalTextArea(&t.m_logFont, "A&B", 0).cx, t.CalTextArea(&t.m_logFont, "AB", 0).cx);
    t.SetTextAndSpan("A&B", 0);
    t.SetRect(CRect(0, 0, 200, 50), 0);
    for (int wrap : {0, 1}) {
        t.m_bWrap = wrap;
        t.m_nCharsPerLine = 2;
        CRecordingDC dc;
        t.OnDraw(&dc);
        ASSERT_NE(LastText(dc), nullptr);
        // Lines are counted before the ampersand is doubled. With two characters a line, A and &
        // fill the first line and B goes to the second; doubling first would have parted the pair.
        EXPECT_EQ(LastText(dc)->text, wrap ? "A&&\nB" : "A&&B");
    }
}

// The spaces go between characters and none follows the last: a count of 2 turns AB into A, two
// spaces, B. The steps build on one another, since the count and the shown string carry over from
// call to call.
TEST(StaticText, SpanInsertsSpacesAfterEveryCharacter) {
    CStaticText t;
    t.SetTextAndSpan("AB", 0);
    t.SetSpace(1, 2);
    EXPECT_EQ(t.m_strDisplay, "A  B");
    t.SetSpace(0, 2);
    EXPECT_EQ(t.m_strDisplay, "A  B");  // until the next Update
    t.Update();
    EXPECT_EQ(t.m_strDisplay, "AB");
    t.SetSpace(1, 3);
    // A count of 0 does not replace the stored one, so the 3 set just before stays in force and
    // the text keeps its three spaces.
    t.SetSpace(1, 0);
    EXPECT_EQ(t.m_nSpanCount, 3);
    EXPECT_EQ(t.m_strDisplay, "A   B");
    t.SetTextAndSpan(U8("中文"), 0);
    t.SetSpace(1, 1);
    EXPECT_EQ(t.m_strDisplay, U8("中 文"));
    // A count that only a damaged record or a slip of the keyboard gives.
    t.SetSpace(1, 2000000000);
    EXPECT_EQ(t.m_nSpanCount, 2000000000) << "stored as it was asked for";
    // The stored count stays at two thousand million, but the string built from it is held to
    // 65536. The spaces are what gets cut: both characters must still be there, one at each end.
    EXPECT_LE(t.m_strDisplay.length(), 1u << 16);
    EXPECT_TRUE(t.m_strDisplay.StartsWith(U8("中 ")));
    EXPECT_TRUE(t.m_strDisplay.EndsWith(U8(" 文")));
}

// The line count is the number of characters divided by the count per line, plus one. ABCDE at 2
// gives 5 / 2 + 1 = 3, and ABCD gives 4 / 2 + 1 = 3 although only two lines are drawn. Chinese
// characters count as one each, not by their bytes.
TEST(StaticText, WrapSizesTheBoxToItsLines) {
    struct Case {
        const char* text;
        int perLine;
        const char* drawn;
        int lines;
    };
    const Case cases[] = {
        {"ABCDE", 2, "AB\nCD\nE", 3},
        {"ABCD", 2, "AB\nCD", 3},  // a multiple of the count gets one line more
        {"中文字符测", 2, "中文\n字符\n测", 3},
    };
    for (const Case& c : cases) {
        CStaticText t;
        t.SetTextAndSpan(U8(c.text), 0);
        // The box starts only 10 units high, so the height checked below can come only from the
        // drawing.
        t.SetRect(CRect(10, 10, 300, 20), 0);
        t.m_bWrap = 1;
        t.m_nCharsPerLine = c.perLine;
        CRecordingDC dc;
        t.OnDraw(&dc);
        ASSERT_NE(LastText(dc), nullptr);
        EXPECT_EQ(LastText(dc)->text, U8(c.drawn));
        EXPECT_EQ(t.m_rect.Height(), c.lines * LineHeight(t)) << c.text;
    }
}

TEST(StaticText, WrappedBoxOfAHugeFontStaysWithinTheCoordinates) {
    // A font of a damaged record times many lines overflowed the box's bottom.
    CStaticText t;
    CString text;
    for (int i = 0; i < 4000; ++i)
        text += "A";
    t.SetTextAndSpan(text, 0);
    t.m_logFont.lfHeight = -2000000;
    t.SetRect(CRect(10, 10, 300, 20), 0);
    t.m_bWrap = 1;
    // One character a line makes about 4000 lines of some 2,000,000 units, around 8,000,000,000 in
    // all. That is well past INT_MAX, so the bottom edge has to stop at the limit instead of
    // wrapping round to a negative value.
    t.m_nCharsPerLine = 1;
    CRecordingDC dc;
    t.OnDraw(&dc);
    EXPECT_EQ(t.m_rect.bottom, INT_MAX);
}

// Wrapping is switched on in both rounds; it is the count of 0 or below that turns it off. The
// text must then stay in one piece, without a division by the count, and the box keep its height.
TEST(StaticText, WrapOffOrWithoutCountLeavesTheBox) {
    for (int perLine : {0, -3}) {
        CStaticText t;
        t.SetTextAndSpan("ABCDE", 0);
        t.SetRect(CRect(10, 10, 300, 20), 0);
        t.m_bWrap = 1;
        t.m_nCharsPerLine = perLine;
        CRecordingDC dc;
        t.OnDraw(&dc);
        EXPECT_EQ(LastText(dc)->text, "ABCDE");
        EXPECT_EQ(t.m_rect, CRect(10, 10, 300, 20));
    }
}

// Fitting the height to the lines holds for upright text only. At 90 degrees the same ABCDE with 2
// a line leaves the box exactly as it was set.
TEST(StaticText, TurnedWrappedTextDoesNotMoveTheBox) {
    CStaticText t;
    t.SetTextAndSpan("ABCDE", 0);
    t.SetRect(CRect(10, 10, 60, 300), 0);
    t.m_nRotation = 90;
    t.m_bWrap = 1;
    t.m_nCharsPerLine = 2;
    CRecordingDC dc;
    t.OnDraw(&dc);
    EXPECT_EQ(t.m_rect, CRect(10, 10, 60, 300));
}

TEST(StaticText, BoxFromFontFollowsTheAngle) {
    CStaticText t;
    t.SetTextAndSpan("Hello", 0);
    const CSize extent = t.CalTextArea(&t.m_logFont, "Hello", 0);
    t.m_rect = CRect(100, 100, 101, 101);
    t.m_nRotation = 90;
    t.ResetRectByFont("Hello");
    // A quarter turn swaps the extent: the text's height becomes the box's width and its length
    // the box's height, with the top left corner kept.
    EXPECT_EQ(t.m_rect, CRect(100, 100, 100 + extent.cy, 100 + extent.cx));
    t.m_nRotation = 45;
    t.m_rect = CRect(100, 100, 101, 101);
    t.ResetRectByFont("Hello");
    // At 45 degrees the box is not refitted, so the 1 by 1 rectangle set before the call comes
    // back untouched.
    EXPECT_EQ(t.m_rect, CRect(100, 100, 101, 101));
}

TEST(StaticText, TurningTheBox) {
    CStaticText t;
    t.m_rcCanvas = CRect(0, 0, 856, 540);
    t.m_rect = CRect(100, 100, 300, 150);
    t.Rotate();
    // The 200 by 50 box turns about its top left corner (100, 100) and ends up to the left of it,
    // 50 wide and 200 high. UnRotate turns about the top right corner, which is that same point,
    // and so restores the first box.
    EXPECT_EQ(t.m_rect, CRect(50, 100, 100, 300));
    t.UnRotate();
    EXPECT_EQ(t.m_rect, CRect(100, 100, 300, 150));
    // Off the card the proposal is brought back with a 2-unit strip on it.
    t.m_rect = CRect(900, 10, 1000, 30);
    t.UnRotate();
    // Turned about (1000, 10), the 100 by 20 box would lie from 1000 to 1020 across. The card ends
    // at 856, so the left edge is moved to 856 - 2 = 854 and the size of 20 by 100 is kept.
    EXPECT_EQ(t.m_rect, CRect(854, 10, 874, 110));
}

// Where the ink of a text lands in its box at each angle and alignment.
TEST(StaticText, TurnedTextPlacement) {
    const CRect box(100, 100, 400, 400);
    struct Case {
        int angle, align;
        const char* where;
    };
    const Case cases[] = {
        {90, 0, "left edge, from the bottom"}, {90, 1, "left edge, centred"},
        {90, 2, "left edge, up to the top"},   {270, 0, "right edge, from the top"},
        {270, 1, "right edge, centred"},       {270, 2, "right edge, down to the bottom"},
        {180, 0, "bottom edge, left part"},    {180, 1, "bottom edge, centred"},
        {180, 2, "bottom edge, right part"},
    };
    for (const Case& c : cases) {
        CPixelBuffer picture(500, 500);
        picture.Fill(White);
        CImageDC dc(picture);
        CStaticText t;
        t.SetTextAndSpan("ABCDEFG", 0);
        t.m_rect = box;
        t.m_nRotation = c.angle;
        t.m_nAlign = c.align;
        t.Update();
        t.OnDraw(&dc);
        const CRect ink = InkBox(picture, White);
        // The ink of a glyph does not fill its line's full height and width, so the edges are
        // compared with some slack.
        const LONG tol = 8;
        const CPoint centre = box.CenterPoint(), inkCentre = ink.CenterPoint();
        SCOPED_TRACE(c.where);
        // The edge the text runs along.
        const LONG edge = c.angle == 90    ? ink.left - box.left
                          : c.angle == 270 ? ink.right - box.right
                                           : ink.bottom - box.bottom;
        EXPECT_NEAR(edge, 0, tol);
        const bool vertical = c.angle != 180;
        const LONG inkStart = vertical ? ink.top : ink.left,
                   inkEnd = vertical ? ink.bottom : ink.right;
        const LONG boxStart = vertical ? box.top : box.left,
                   boxEnd = vertical ? box.bottom : box.right;
        // Picks the cases whose ink ends at the bottom or right of the box. At 90 degrees text
        // reads upwards, so left-aligned text begins at the bottom; at 270 it reads downwards, so
        // right-aligned text is the one that ends there.
        const bool startsAtFarEnd = (c.angle == 90 && c.align == 0) ||
                                    (c.angle == 270 && c.align == 2) ||
                                    (c.angle == 180 && c.align == 2);
        if (c.align == 1) {
            EXPECT_NEAR(vertical ? inkCentre.y : inkCentre.x, vertical ? centre.y : centre.x, tol);
        } else if (startsAtFarEnd) {
            EXPECT_NEAR(inkEnd, boxEnd, tol);
        } else {
            EXPECT_NEAR(inkStart, boxStart, tol);
        }
    }
}

TEST(StaticText, RecordIsByteExactAndRoundTrips) {
    CSideFile file;
    CStaticText t;
    t.SetTextAndSpan(U8("中A"), 3);
    t.m_nRotation = 90;
    t.m_nAlign = 2;
    t.m_bWrap = 1;
    t.m_nCharsPerLine = 4;
    t.m_bSpan = 1;
    t.m_nSpanCount = 2;
    t.SetRect(CRect(1, 2, 3, 4), 0);
    int counter = 9;
    ASSERT_EQ(t.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    const std::string bytes = file.StreamBytes("9");
    const std::string text = GbkEncode(U8("中A"));
    // The length counts the closing NUL: two GBK bytes for the Chinese character, one for A and
    // one NUL make 4. The NUL is built with an explicit length, as a string made from a plain
    // literal would stop before it.
    const std::string head = Le32(4) + text + std::string("\0", 1) + Le32(90) + Le32(2) + Le32(1) +
                             Le32(4) + Le32(1) + Le32(2) + Le32(3);
    // After the 36 bytes of the head come 84 more, and the rectangle takes the last 16 of them. A
    // field added or widened anywhere shifts these figures and makes stored records unreadable in
    // the old layout.
    ASSERT_EQ(bytes.size(), head.size() + 84);
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(bytes.size() - 16), Le32(1) + Le32(2) + Le32(3) + Le32(4));

    CStaticText back;
    ASSERT_EQ(back.LoadFromDoc(side, "9", 1.0f), 1);
    EXPECT_EQ(back.m_bModified, 0);
    EXPECT_EQ(back.m_strText, U8("中A"));
    EXPECT_EQ(back.m_nCharExtra, 3);
    EXPECT_EQ(back.m_nSpanCount, 2);
    EXPECT_EQ(back.m_rect, CRect(1, 2, 3, 4));
}

TEST(StaticText, EmptyTextStoresOneNul) {
    CSideFile file;
    CStaticText t;
    int counter = 0;
    ASSERT_EQ(t.SaveToDoc(file.Side(), counter, 0), 1);
    const std::string bytes = file.StreamBytes("0");
    // The placeholder is only shown, never stored: an object without text writes a length of 1 and
    // the NUL alone. The seven numbers after it take the 28 bytes counted below.
    EXPECT_EQ(bytes.substr(0, 5), Le32(1) + std::string("\0", 1));
    EXPECT_EQ(bytes.size(), 5u + 28 + 84);
}

TEST(StaticText, DamagedRecordsAreRejected) {
    CSideFile file;
    CStaticText t;
    t.SetTextAndSpan("hello", 0);
    int counter = 0;
    ASSERT_EQ(t.SaveToDoc(file.Side(), counter, 0), 1);
    const std::string good = file.StreamBytes("0");
    // In turn: one byte missing at the end, a cut inside the text, a length far beyond the stream,
    // a negative length, and a length of 0, which is wrong because even an empty text counts its
    // NUL.
    const std::string damaged[] = {
        good.substr(0, good.size() - 1),   good.substr(0, 7),
        Le32(0x7FFFFFF0) + good.substr(4), Le32(static_cast<std::uint32_t>(-5)) + good.substr(4),
        Le32(0) + good.substr(4),
    };
    for (const std::string& bytes : damaged) {
        PutStream(file.Side(), "1", bytes);
        CStaticText back;
        EXPECT_EQ(back.LoadFromDoc(file.Side(), "1", 1.0f), 0) << bytes.size();
    }
}

TEST(StaticText, CopyTakesEverySetting) {
    CStaticText source;
    source.SetTextAndSpan("copy me", 4);
    source.m_nRotation = 180;
    source.m_nAlign = 2;
    source.m_bSpan = 1;
    source.m_nSpanCount = 3;
    source.m_bWrap = 1;
    source.m_nCharsPerLine = 5;
    source.m_crColor = RGB(1, 2, 3);
    source.SetRect(CRect(5, 5, 50, 50), 0);
    CStaticText copy;
    ASSERT_EQ(copy.Copy(&source), 1);
    // Comparing the written records covers each stored field at once. A setting added to the
    // record also needs a value other than its default in the source above, or a copy that forgets
    // it would still match.
    CRecordWriter a, b;
    source.WriteRecord(a);
    copy.WriteRecord(b);
    EXPECT_EQ(a.Bytes(), b.Bytes());
}

TEST(StaticText, PointSizeStaysAtTheReferenceResolution) {
    CStaticText t;
    LOGFONTA font = t.m_logFont;
    t.SetFont(font);
    EXPECT_EQ(t.m_nFontPoints, 21);
    CRecordingDC printer(300);
    printer.m_bPrinting = TRUE;
    t.OnPrint(&printer, nullptr);
    t.SetFont(font);
    // The same font must give 21 points before and after printing. If the print left the printer's
    // resolution behind for the conversion, the second result would differ.
    EXPECT_EQ(t.m_nFontPoints, 21);
}

TEST(StaticText, ContextMenuChecksTheAngle) {
    CFakeMenu menu;
    menu.popups.emplace(CardObjectStaticText,
                        CFakeMenu({ID_ROTATE_90, ID_ROTATE_180, ID_ROTATE_270}));
    CStaticText t;
    t.m_nRotation = 180;
    auto* popup = static_cast<CFakeMenu*>(t.OnContextMenu(&menu));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->checks[ID_ROTATE_90], MF_UNCHECKED);
    EXPECT_EQ(popup->checks[ID_ROTATE_180], MF_CHECKED);
    EXPECT_EQ(popup->checks[ID_ROTATE_270], MF_UNCHECKED);
    CFakeMenu empty;
    // A menu without an entry for this object type gives null, so callers have to test the result.
    EXPECT_EQ(t.OnContextMenu(&empty), nullptr);
}

TEST(StaticText, AngleOfADamagedRecordDrawsWithoutOverflow) {
    // The escapement of an angle read from a damaged record is taken modulo a turn, so
    // drawing and sizing the font cannot overflow.
    for (const int angle : {360 * 5965231, INT_MIN, INT_MAX}) {
        CStaticText t;
        t.SetTextAndSpan("Hello", 0);
        t.m_rect = CRect(10, 10, 200, 60);
        t.m_nRotation = angle;
        CImageDC dc(220, 80);
        t.OnDraw(&dc);
        LOGFONTA font = t.m_logFont;
        t.CalLogFont(t.m_rect, &font);
        // An escapement is in tenths of a degree, so the angle is reduced before it is multiplied.
        // INT_MAX leaves 127 and gives 1270, INT_MIN leaves -128 and gives -1280, and the first
        // angle is a whole number of turns and gives 0.
        EXPECT_EQ(font.lfEscapement, angle % 360 * 10) << angle;
    }
}

}  // namespace
