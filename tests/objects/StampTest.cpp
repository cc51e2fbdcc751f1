/*
 * Checks the round seal: its layout, its drawing, its copying and its stored record. Most tests
 * set a rectangle and settings on a CStamp, draw it, and then look either at the calls logged by
 * CRecordingDC or, through Drawn, at real pixels. The layout itself comes from LayOutSeal, which
 * works on plain SealSettings and is also called directly with extreme values. Title drawing uses
 * the character list, so tests that expect a title fill m_arrTitleChars through SplitTitle.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "objects/Stamp.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

constexpr COLORREF SealRed = RGB(255, 0, 0);

class StampTest : public ::testing::Test {};

// The result points into the recording, so it may be used only while dc lives and before anything
// more is drawn or cleared.
std::vector<const CDrawCall*> Calls(const CRecordingDC& dc, const char* name) {
    std::vector<const CDrawCall*> found;
    for (const CDrawCall& call : dc.Calls())
        if (call.name == name)
            found.push_back(&call);
    return found;
}

// Builds a string as the record holds it: a 32-bit length that counts the closing zero, the GBK
// bytes, then the zero. "S" gives the length 2, and two Chinese characters give 5.
std::string Str(const CString& text) {
    const std::string bytes = GbkEncode(text);
    return Le32(static_cast<std::uint32_t>(bytes.size() + 1)) + bytes + std::string("\0", 1);
}

// The record holds a font as the plain memory of its LOGFONTA, so the structure's size and layout
// are part of the file format.
std::string Bytes(const LOGFONTA& font) {
    return std::string(reinterpret_cast<const char*>(&font), sizeof font);
}

// The seal drawn one pixel a card unit.
CPixelBuffer Drawn(CStamp& stamp, bool print = false) {
    CPixelBuffer picture(200, 200);
    // White ground, so that a pixel the seal leaves out can be told from one it paints.
    picture.Fill(RGB(255, 255, 255));
    CImageDC dc(picture);
    if (print)
        stamp.OnPrint(&dc, nullptr);
    else
        stamp.OnDraw(&dc);
    return picture;
}

}  // namespace

TEST_F(StampTest, ExampleGeometry) {
    CStamp stamp;
    stamp.SetRect(CRect(0, 0, 132, 132), 0);
    stamp.m_strTitle = "AB";
    stamp.m_arrTitleChars = CStamp::SplitTitle("AB");
    CRecordingDC dc;
    stamp.OnDraw(&dc);
    const auto texts = Calls(dc, "TextOut");
    // Two letters give three texts because SplitTitle puts an empty entry first. They are drawn
    // from the last entry to the first. The escapements are in tenths of a degree, so each text is
    // turned by nearly 19 degrees from the one before.
    ASSERT_EQ(texts.size(), 3u);
    const struct {
        const char* text;
        CPoint at;
        int escapement;
    } expected[] = {{"B", {68, 5}, -119}, {"A", {49, 7}, 69}, {"", {31, 16}, 258}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i]->text, expected[i].text);
        ASSERT_FALSE(texts[i]->points.empty());
        EXPECT_EQ(texts[i]->points[0], expected[i].at) << expected[i].text;
        EXPECT_EQ(texts[i]->font.lfEscapement, expected[i].escapement) << expected[i].text;
        EXPECT_EQ(texts[i]->colour, SealRed);
    }
    // Drawing changes the stamp's own font: it keeps the escapement of the text drawn last, here
    // the empty entry.
    EXPECT_EQ(stamp.m_logFont.lfEscapement, 258);
    const auto rings = Calls(dc, "Ellipse");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->rect, CRect(0, 0, 132, 132));
    EXPECT_EQ(rings[0]->pen.Width(), 2);

    // The radius is half of 132, and the centre is (66, 66). The star's first point lies 20 above
    // it and is repeated as the sixth to close the outline. The subtitle box starts 20 below the
    // centre, reaches 60 to either side and is 40 high.
    const SealLayout layout = LayOutSeal(stamp.Settings(stamp.m_rcSeal), false);
    EXPECT_EQ(layout.radius, 66);
    EXPECT_EQ(layout.star[0], CPoint(66, 46));
    EXPECT_EQ(layout.star[5], layout.star[0]);
    EXPECT_EQ(layout.subTitle, CRect(6, 86, 126, 126));
}

TEST_F(StampTest, TitleListKeepsDoubleByteCharactersWhole) {
    const CStringArray chars = CStamp::SplitTitle(U8("中国印章"));
    // Four characters and the leading empty entry. Each of these characters takes two bytes in
    // GBK, and a split by bytes would give nine entries.
    ASSERT_EQ(chars.GetSize(), 5);
    EXPECT_EQ(chars[0], "");
    EXPECT_EQ(chars[1], U8("中"));
    EXPECT_EQ(chars[4], U8("章"));
    EXPECT_EQ(CStamp::SplitTitle("AB").GetSize(), 3);
}

TEST_F(StampTest, CharacterSizeComesFromTheWidthWhenSet) {
    CStamp stamp;
    EXPECT_EQ(stamp.Settings(CRect()).charSize, 16);
    // A negative width counts by its absolute value; while the width is unset the size is 16.
    stamp.m_logFont.lfWidth = -10;
    EXPECT_EQ(stamp.Settings(CRect()).charSize, 10);
}

TEST_F(StampTest, StarIsSolidAndSubtitleShowsItsAmpersand) {
    CStamp stamp;
    stamp.SetRect(CRect(10, 10, 190, 190), 0);
    // DrawText takes a single & as the mark for an underlined letter, so the stamp has to double
    // it for the sign to appear.
    stamp.m_strSubTitle = "A&B";
    CRecordingDC dc;
    stamp.OnDraw(&dc);
    const auto polygons = Calls(dc, "Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->points.size(), 6u);
    const auto subtitles = Calls(dc, "DrawText");
    ASSERT_EQ(subtitles.size(), 1u);
    EXPECT_EQ(subtitles[0]->text, "A&&B");
    // The star's inner pentagon is filled too.
    const CPixelBuffer picture = Drawn(stamp);
    EXPECT_EQ(picture.GetPixel(100, 100), SealRed);
    // The point lies 18 above the centre, just inside the star's upper tip. The centre itself
    // would stay white if the star were filled by the alternate rule, which leaves the inner
    // pentagon open.
    EXPECT_EQ(picture.GetPixel(100, 82), SealRed);
}

TEST_F(StampTest, FigureModes) {
    const struct {
        int mode;
        COLORREF centre;
    } cases[] = {{0, SealRed},
                 {1, RGB(204, 0, 0)},    // the star of the default "country.bmp"
                 {2, RGB(255, 204, 0)},  // the disc of the default "part.bmp"
                 {3, RGB(255, 255, 255)},
                 {7, RGB(255, 255, 255)}};
    // For modes 3 and 7 the stamp as set up here shows no figure, so the white ground remains at
    // the centre.
    for (const auto& c : cases) {
        CStamp stamp;
        stamp.SetRect(CRect(10, 10, 190, 190), 0);
        stamp.m_nFigureMode = c.mode;
        const CPixelBuffer picture = Drawn(stamp);
        EXPECT_EQ(picture.GetPixel(100, 100), c.centre) << c.mode;
        // The emblem's black surround is left out.
        EXPECT_EQ(picture.GetPixel(100 - 18, 100 - 18), RGB(255, 255, 255)) << c.mode;
    }
}

TEST_F(StampTest, RingFollowsANewStampAndMovesWithALoadedOne) {
    CStamp stamp;
    stamp.SetRect(CRect(0, 0, 132, 132), 0);
    // A new stamp's ring takes over each rectangle it is given, even one that is not square.
    stamp.SetRect(CRect(0, 0, 200, 100), 0);
    EXPECT_EQ(stamp.m_rcSeal, CRect(0, 0, 200, 100));
    CStamp pasted;
    pasted.Copy(&stamp);
    EXPECT_EQ(pasted.m_bFollowRect, 0);
    // A copy no longer follows. Its ring keeps its size of 200 by 100 and is centred in the new
    // rectangle: the middle is x = 250, so it runs from 150 to 350.
    pasted.SetRect(CRect(100, 100, 400, 200), 0);
    EXPECT_EQ(pasted.m_rcSeal, CRect(150, 100, 350, 200));
    EXPECT_EQ(pasted.m_rect, CRect(100, 100, 400, 200));
    // The default size comes from the whole rectangle, not from the smaller ring.
    EXPECT_EQ(pasted.GetDefaultSize(), CSize(300, 100));
    EXPECT_EQ(CStamp().GetDefaultSize(), CSize(132, 132));
}

TEST_F(StampTest, CopyTakesEverySettingAndTheFigure) {
    CStamp source;
    source.SetRect(CRect(0, 0, 132, 132), 0);
    source.m_strTitle = U8("印章");
    source.m_arrTitleChars = CStamp::SplitTitle(source.m_strTitle);
    source.m_strSubTitle = "sub";
    source.m_nCharRotation = 30;
    source.m_nStampReserved[1] = 9;
    source.m_nFigureMode = 3;
    source.m_nFigureOffsetX = 4;
    source.m_nFigureOffsetY = -5;
    source.m_nBorderWidth = 3;
    CPixelBuffer free(8, 8);
    free.Fill(RGB(0, 0, 200));
    source.m_imgFigure.Copy(&free);
    CStamp copy;
    ASSERT_EQ(copy.Copy(&source), 1);
    // Writing both stamps and comparing the bytes covers all recorded settings at once. The figure
    // and the split title are checked separately below.
    CRecordWriter a, b;
    source.WriteRecord(a);
    copy.WriteRecord(b);
    EXPECT_EQ(a.Bytes(), b.Bytes());
    EXPECT_TRUE(copy.m_imgFigure.m_bLoaded);
    EXPECT_EQ(copy.m_arrTitleChars.GetSize(), 3);
}

TEST_F(StampTest, RecordIsByteExactWithItsVersionGate) {
    CSideFile file;
    CStamp stamp;
    stamp.SetRect(CRect(0, 0, 132, 132), 0);
    stamp.m_strTitle = U8("中文");
    stamp.m_strSubTitle = "S";
    stamp.m_nCharRotation = 15;
    stamp.m_nStampReserved[0] = 1;
    stamp.m_nStampReserved[1] = 2;
    stamp.m_nFigureMode = 1;
    stamp.m_ptSubTitleOffset = CPoint(3, -4);
    stamp.m_crColor = RGB(1, 2, 3);
    int counter = 0;
    ASSERT_EQ(stamp.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    // The part common to both record versions. The rotation and the two reserved values follow it
    // only in the newer one, and the two rectangles close the record in both.
    const std::string body = Le32(6) + Le32(RGB(1, 2, 3)) + Str(U8("中文")) + Str("S") + Le32(2) +
                             Le32(120) + Le32(40) + Le32(50) + Bytes(stamp.m_logFont) +
                             Bytes(stamp.m_logFontSub) + Le32(20) + Le32(0) + Le32(0) + Le32(1) +
                             Le32(3) + Le32(static_cast<std::uint32_t>(-4));
    const std::string rects =
        Le32(0) + Le32(0) + Le32(132) + Le32(132) + Le32(0) + Le32(0) + Le32(132) + Le32(132);
    EXPECT_EQ(file.StreamBytes("0"), body + Le32(15) + Le32(1) + Le32(2) + rects);

    CStamp back;
    // The version number decides whether the three extra values are read. With the wrong choice
    // the rectangles would be read 12 bytes off.
    ASSERT_EQ(back.LoadFromDoc(side, "0", 3.1f), 1);
    EXPECT_EQ(back.m_nCharRotation, 15);
    EXPECT_EQ(back.m_arrTitleChars.GetSize(), 3);
    EXPECT_EQ(back.m_bFollowRect, 0);
    EXPECT_EQ(back.m_nFigureMode, 1);

    PutStream(side, "old", body + rects);
    CStamp old;
    ASSERT_EQ(old.LoadFromDoc(side, "old", 1.0f), 1);
    // The older record has no rotation, so it stays 0, and the ring must still be read from the
    // right place.
    EXPECT_EQ(old.m_nCharRotation, 0);
    EXPECT_EQ(old.m_rcSeal, CRect(0, 0, 132, 132));

    PutStream(side, "short", body);
    CStamp damaged;
    EXPECT_EQ(damaged.LoadFromDoc(side, "short", 3.1f), 0);
    // The title could be read from the short record, but a rejected load must not leave it in the
    // stamp.
    EXPECT_TRUE(damaged.m_strTitle.empty());
}

TEST_F(StampTest, RingWithoutSizeDrawsNoTitle) {
    CStamp stamp;
    stamp.SetRect(CRect(10, 10, 11, 11), 0);
    stamp.m_arrTitleChars = CStamp::SplitTitle("AB");
    CRecordingDC dc;
    stamp.OnDraw(&dc);
    EXPECT_TRUE(Calls(dc, "TextOut").empty());
    // Half of a width of 1 is cut to 0, and without a radius there is no arc to set the title on.
    EXPECT_EQ(LayOutSeal(stamp.Settings(stamp.m_rcSeal), false).radius, 0);
}

TEST(SealLayout, SettingsFromADamagedRecordLayOutWithoutOverflow) {
    // Each setting at either end of its range in turn, on a ring at the far corner of the
    // coordinates: the layout is reckoned without overflow and its boxes stay ordered.
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*set)(SealSettings&, int);
    };
    const Case cases[] = {
        {"char size", [](SealSettings& s, int v) { s.charSize = v; }},
        {"spacing", [](SealSettings& s, int v) { s.charSpacing = v; }},
        {"border", [](SealSettings& s, int v) { s.borderWidth = v; }},
        {"rotation", [](SealSettings& s, int v) { s.charRotation = v; }},
        {"figure", [](SealSettings& s, int v) { s.figureSize = v; }},
        {"figure offset", [](SealSettings& s, int v) { s.figureOffset = CPoint(v, v); }},
        {"subtitle offset", [](SealSettings& s, int v) { s.subTitleOffset = CPoint(v, v); }},
        {"subtitle size", [](SealSettings& s, int v) { s.subTitleWidth = s.subTitleHeight = v; }},
    };
    for (const Case& test : cases)
        for (const int value : {INT_MIN, INT_MAX})
            for (const bool halfTurn : {false, true}) {
                SealSettings settings;
                // The ring is 200 wide and ends at the largest coordinate, so that even a small
                // offset to the right or down would pass the range.
                settings.seal = CRect(INT_MAX - 200, INT_MAX - 200, INT_MAX, INT_MAX);
                settings.titleEntries = 5;
                test.set(settings, value);
                const SealLayout layout = LayOutSeal(settings, halfTurn);
                // The radius depends on the ring alone, and the number of title places on
                // titleEntries alone, so a damaged setting may change neither.
                EXPECT_EQ(layout.radius, 100) << test.name << " " << value;
                EXPECT_EQ(layout.title.size(), 5u) << test.name << " " << value;
                EXPECT_LE(layout.ring.left, layout.ring.right) << test.name << " " << value;
            }
}

TEST_F(StampTest, HalfTurnPutsTheTitleAtTheBottom) {
    CStamp stamp;
    // The half turn is reckoned within the canvas, so it has to be set before printing. Here 10 to
    // 142 becomes 200 - 142 to 200 - 10, so 58 to 190, with the centre at 124.
    stamp.m_rcCanvas = CRect(0, 0, 200, 200);
    stamp.SetRect(CRect(10, 10, 142, 142), 0);
    stamp.m_arrTitleChars = CStamp::SplitTitle("ABCD");
    stamp.SetRevertPrint(1);
    CRecordingDC dc;
    stamp.OnPrint(&dc, nullptr);
    const auto rings = Calls(dc, "Ellipse");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->rect, CRect(58, 58, 190, 190));
    for (const CDrawCall* t : Calls(dc, "TextOut"))
        EXPECT_GT(t->points[0].y, 124) << t->text;
    const auto star = Calls(dc, "Polygon");
    ASSERT_EQ(star.size(), 1u);
    // Turned, one point is straight down (truncated: cos 270 degrees is a hair below 0).
    EXPECT_EQ(star[0]->points[4], CPoint(123, 144));
    // The turned star starts at 54 degrees and goes on by 144 degrees from point to point, so
    // point 4 comes to 54 + 576 = 630, which is 270 degrees, straight down.
    EXPECT_EQ(star[0]->points[0],
              CPoint(static_cast<LONG>(124 + 20 * std::cos(54 * 3.1415926535 / 180)),
                     static_cast<LONG>(124 - 20 * std::sin(54 * 3.1415926535 / 180))));
}
