/*
 * Tests the barcode encoder on its bare pictures, without card objects. Pictures are scanned with
 * a separate decoder, and their pixel rows are also split into runs of black and white, since a
 * scan tolerates widths and positions that are slightly wrong. Two symbologies that the decoder
 * does not read are checked through those runs alone. Further tests cover rotation, text placement
 * and the input that must give no picture.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "objects/BarcodeEncoder.h"
#include "tests/objects/BarcodeScan.h"

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);

// At 300 dpi a narrow bar of 0.25 mm is 3 pixels.
constexpr int Narrow = 3;
// 8 is not a multiple of 3, so a wide element cannot be mistaken for a group of narrow modules.
constexpr int Wide = 8;
constexpr int Height = 150;

// Runs of one colour along a row: colour of the first, then the lengths.
std::vector<std::pair<bool, int>> Runs(const CPixelBuffer& p, int y) {
    std::vector<std::pair<bool, int>> runs;
    for (int x = 0; x < p.Width(); ++x) {
        const bool ink = p.GetPixel(x, y) == Black;
        // A new run starts at the first pixel and at each change of colour; the empty check comes
        // first because back() needs an element. White, white, black gives {false, 2}, {true, 1}.
        // Whatever is not pure black counts as space.
        if (runs.empty() || runs.back().first != ink)
            runs.push_back({ink, 0});
        ++runs.back().second;
    }
    return runs;
}

// The widths of the bars and the spaces between them.
std::set<int> ElementWidths(const CPixelBuffer& p, int y) {
    auto runs = Runs(p, y);
    std::set<int> widths;
    // The first and last runs are the quiet zones and are left out. Writing i + 1 < size, instead
    // of subtracting from an unsigned size, keeps the loop from running when there are no runs.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        widths.insert(runs[i].second);
    return widths;
}

bool RowHasInk(const CPixelBuffer& p, int y) {
    for (int x = 0; x < p.Width(); ++x)
        if (p.GetPixel(x, y) == Black)
            return true;
    return false;
}

// The mean column of the ink in rows [top, bottom).
double InkCentre(const CPixelBuffer& p, int top, int bottom) {
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.GetPixel(x, y) == Black) {
                sum += x;
                ++count;
            }
    // Without ink the result is -1, which is no column and also avoids a division by zero.
    return count ? sum / count : -1;
}

struct ScanCase {
    int symbology;
    const char* data;
    const char* scanned;  // nullptr: the decoder does not read this symbology
    // True when bars and spaces come in exactly two widths, false when they are multiples of one
    // module.
    bool twoWidths;
};

// Where scanned is longer than data, the encoder has supplied digits: 1234567 has the weighted sum
// 60 and gets the check digit 0. A complete number with the right digit is accepted unchanged.
// Stars typed around ABC do not become part of the scanned text, and neither do the brackets
// around 01.
const ScanCase ScanCases[] = {
    {1, "ABC-123", "ABC-123", true},
    {1, "*ABC*", "ABC", true},
    {2, "690123456789", "6901234567892", false},
    {2, "6901234567892", "6901234567892", false},
    {3, "Vellino 128/x", "Vellino 128/x", false},
    {4, "123456", nullptr, true},
    {5, "12345678", "12345678", true},
    {6, "01234567890", "012345678905", false},
    {7, "1234567", "12345670", false},
    {8, "123456", "01234565", false},
    {9, "123456", nullptr, true},
    {10, "[01]09501101530003", "0109501101530003", false},
    // The decoder leaves out Codabar's start and stop characters.
    {11, "A40156B", "40156", true},
    {11, "40156", "40156", true},
    {12, "CODE 93", "CODE 93", false},
    {13, "Card no. 7", "Card no. 7", true},
};

}  // namespace

TEST(BarcodeEncoder, EveryLinearSymbologyScansWithExactBarWidths) {
    for (const ScanCase& c : ScanCases) {
        const auto picture =
            EncodeLinearBarcode(c.symbology, c.data, Narrow, Wide, Height, 0, BarcodeTextCentre);
        ASSERT_TRUE(picture) << c.symbology << " " << c.data;
        EXPECT_EQ(picture->Height(), Height);
        if (c.scanned) {
            EXPECT_EQ(ScanBarcode(*picture), c.scanned) << c.symbology;
        }
        // Row 10 lies well above the text, which takes up the lowest quarter of the picture, so it
        // crosses nothing but bars and spaces.
        const std::set<int> widths = ElementWidths(*picture, 10);
        if (c.twoWidths) {
            EXPECT_EQ(widths, (std::set<int>{Narrow, Wide})) << c.symbology;
        } else {
            for (int w : widths)
                EXPECT_EQ(w % Narrow, 0) << c.symbology << " width " << w;
            // The set is ordered, so its first entry is the thinnest element. Without this check a
            // picture with all widths doubled would pass as multiples of 3.
            EXPECT_EQ(*widths.begin(), Narrow) << c.symbology;
        }
    }
}

namespace {

// The decoder reads neither two-of-five code below, so their elements are read here.
const char* const TwoOfFive[] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                 "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

// The picture's elements between its quiet zones as N and W, bars only or all of them.
std::string Elements(const CPixelBuffer& picture, bool barsOnly) {
    // A run that is not exactly Wide counts as narrow, so this string tells the pattern and not
    // the precise narrow width, which the scan test measures.
    std::string elements;
    const auto runs = Runs(picture, 10);
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        if (runs[i].first || !barsOnly)
            elements += runs[i].second == Wide ? 'W' : 'N';
    return elements;
}

}  // namespace

TEST(BarcodeEncoder, TwoOfFiveCodesCarryTheirDigits) {
    // Industrial: bars only, between the start (WWN) and stop (WNW) bars. Matrix: bars and
    // spaces, a narrow space after each digit, between the start (WNNNNN) and stop (WNNNN).
    const struct {
        int symbology;
        bool barsOnly;
        const char* start;
        const char* gap;
        const char* stop;
    } cases[] = {{4, true, "WWN", "", "WNW"}, {9, false, "WNNNNN", "N", "WNNNN"}};
    for (const auto& c : cases) {
        const auto picture =
            EncodeLinearBarcode(c.symbology, "4096", Narrow, Wide, Height, 0, BarcodeTextNone);
        ASSERT_TRUE(picture);
        // For 4096 the industrial code expects WWN, then NNWNW NNWWN NWNWN NWWNN, then WNW: 26
        // bars. The matrix code has 6 + 4 * 6 + 5 = 35 elements, counting spaces.
        std::string expected = c.start;
        for (char digit : std::string("4096"))
            expected += std::string(TwoOfFive[digit - '0']) + c.gap;
        EXPECT_EQ(Elements(*picture, c.barsOnly), expected + c.stop) << c.symbology;
    }
}

TEST(BarcodeEncoder, Pdf417ScansAndGrowsByItsFactors) {
    std::string text;
    for (int i = 0; text.size() < 200; ++i)
        text += "Card " + std::to_string(i) + "; ";
    // The loop stops at or past 200 characters, and the cut makes the length exact.
    text.resize(200);
    const auto base = EncodePdf417(text, 0, 6, 2, 0, 1, 1);
    ASSERT_TRUE(base);
    const auto scaled = EncodePdf417(text, 0, 6, 2, 0, 3, 2);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->Width(), base->Width() * 3);
    EXPECT_EQ(scaled->Height(), base->Height() * 2);
    EXPECT_EQ(ScanBarcode(*scaled), text);
    const auto turned = EncodePdf417(text, 0, 6, 2, 90, 3, 2);
    ASSERT_TRUE(turned);
    // The factors belong to the upright symbol and are applied before the turn, so the turned
    // width equals the scaled height.
    EXPECT_EQ(turned->Width(), scaled->Height());
    EXPECT_EQ(ScanBarcode(*turned), text);
    // Empty text and a zero factor are both refused.
    EXPECT_FALSE(EncodePdf417("", 0, 6, 2, 0, 1, 1));
    EXPECT_FALSE(EncodePdf417(text, 0, 6, 2, 0, 0, 1));
}

TEST(BarcodeEncoder, FourAnglesTurnThePicture) {
    const auto upright = EncodeLinearBarcode(3, "A1", Narrow, Wide, Height, 0, BarcodeTextCentre);
    ASSERT_TRUE(upright);
    const int w = upright->Width();
    const int h = upright->Height();
    // Each mapping says where an upright pixel must be after the turn. At 90 degrees the right
    // edge becomes the top: with w = 200, (31, 5) lands on (5, 168). An angle of 45 is not a
    // quarter turn and leaves the picture as it was.
    struct Case {
        int angle;
        int width;
        // where the upright pixel (x, y) lands
        CPoint (*at)(int x, int y, int w, int h);
    } const cases[] = {
        {90, h, [](int x, int y, int w, int) { return CPoint(y, w - 1 - x); }},
        {180, w, [](int x, int y, int w, int h) { return CPoint(w - 1 - x, h - 1 - y); }},
        {270, h, [](int x, int y, int, int h) { return CPoint(h - 1 - y, x); }},
        {45, w, [](int x, int y, int, int) { return CPoint(x, y); }},
    };
    for (const Case& c : cases) {
        const auto turned =
            EncodeLinearBarcode(3, "A1", Narrow, Wide, Height, c.angle, BarcodeTextCentre);
        ASSERT_TRUE(turned);
        EXPECT_EQ(turned->Width(), c.width) << c.angle;
        // The probes fall in the bars near the left, in the text band and near the right. They are
        // needed because the scan reads A1 at every angle and so cannot tell 90 from 270.
        for (const CPoint probe : {CPoint(31, 5), CPoint(w / 2, h - 3), CPoint(w - 40, 60)}) {
            const CPoint to = c.at(probe.x, probe.y, w, h);
            EXPECT_EQ(turned->GetPixel(to.x, to.y), upright->GetPixel(probe.x, probe.y)) << c.angle;
        }
        EXPECT_EQ(ScanBarcode(*turned), "A1") << c.angle;
    }
}

TEST(BarcodeEncoder, TextStandsWhereTheFlagsPutIt) {
    const auto none = EncodeLinearBarcode(3, "12", Narrow, Wide, Height, 0, BarcodeTextNone);
    const auto below = EncodeLinearBarcode(3, "12", Narrow, Wide, Height, 0, BarcodeTextCentre);
    const auto above =
        EncodeLinearBarcode(3, "12", Narrow, Wide, Height, 0, BarcodeTextCentre | BarcodeTextAbove);
    ASSERT_TRUE(none && below && above);
    EXPECT_TRUE(RowHasInk(*none, 2));
    EXPECT_TRUE(RowHasInk(*none, Height - 2));
    // Bars run the whole height without text; with it, a band of text only.
    const int band = Height / 4;
    // The band is 150 / 4 = 37 rows, so this compares row 132, the middle of the text. Bars look
    // the same in each row they cover, which is why the lowest row with text above can be compared
    // with the top row without text.
    EXPECT_NE(Runs(*below, Height - band / 2), Runs(*none, Height - band / 2));
    EXPECT_EQ(Runs(*below, 2), Runs(*none, 2));
    EXPECT_NE(Runs(*above, band / 2), Runs(*none, band / 2));
    EXPECT_EQ(Runs(*above, Height - 2), Runs(*none, 2));
    EXPECT_EQ(ScanBarcode(*above), "12");

    double centres[3] = {};
    const int flags[] = {BarcodeTextLeft, BarcodeTextCentre, BarcodeTextRight};
    for (int i = 0; i < 3; ++i) {
        const auto p = EncodeLinearBarcode(3, "12", Narrow, Wide, Height, 0, flags[i]);
        ASSERT_TRUE(p);
        centres[i] = InkCentre(*p, Height - band, Height);
    }
    // The margin of 20 pixels makes sure that the text has really moved and not just shifted by
    // rounding.
    EXPECT_LT(centres[0], centres[1] - 20);
    EXPECT_LT(centres[1], centres[2] - 20);
}

TEST(BarcodeEncoder, TextOfATallNarrowSymbolShrinksToTheBarsWidth) {
    // One module a bar and a tall box: text as high as its band would be far too wide.
    const int height = 400, band = height / 4, quiet = 10;
    const auto p = EncodeLinearBarcode(3, "0123456789", 1, 3, height, 0, BarcodeTextCentre);
    ASSERT_TRUE(p);
    // The rectangle starts inside out, so the first inked pixel sets all four edges. If no ink is
    // found, right stays -1 and the assertion below stops the test. Grey pixels count here, as the
    // limits are about the whole text.
    CRect ink(p->Width(), height, -1, -1);
    for (int y = height - band; y < height; ++y)
        for (int x = 0; x < p->Width(); ++x)
            if (p->GetPixel(x, y) != RGB(255, 255, 255))
                ink = CRect(std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                            std::max(ink.bottom, y));
    ASSERT_GE(ink.right, 0) << "the text is drawn";
    EXPECT_GE(ink.left, quiet);
    EXPECT_LT(ink.right, p->Width() - quiet);
    EXPECT_LT(ink.Height(), band / 2) << "a smaller text, not one cut at the sides";
}

TEST(BarcodeEncoder, InvalidDataGivesNoPicture) {
    // The cases cover letters in numeric codes, a thirteenth digit of 0 where 2 is right, too many
    // digits, empty text, an unknown symbology and a character outside the set.
    const struct {
        int symbology;
        const char* data;
    } cases[] = {
        {2, "12AB"}, {2, "6901234567890"}, {7, "123456789"}, {6, ""},         {5, "12a4"},
        {3, ""},     {99, "123"},          {1, "A_B"},       {8, "12345678"}, {9, "x1"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(EncodeLinearBarcode(c.symbology, c.data, Narrow, Wide, Height, 0, 0))
            << c.symbology << " " << c.data;
    EXPECT_FALSE(EncodeLinearBarcode(3, "A", 0, Wide, Height, 0, 0));
    EXPECT_FALSE(EncodeLinearBarcode(3, "A", Narrow, Wide, 0, 0, 0));
    // Sizes from damaged settings would need gigabytes: no picture rather than the attempt.
    EXPECT_FALSE(EncodeLinearBarcode(3, "A", Narrow, Wide, 1 << 30, 0, 0));
    // Pixels take 4 bytes, so a height of 1 << 30 would need 4 GB for a single column. Here the
    // bar widths are the huge values, and in the next line the two factors, whose product is 2^40.
    EXPECT_FALSE(EncodeLinearBarcode(3, "A", 1 << 28, 1 << 29, Height, 0, 0));
    EXPECT_FALSE(EncodePdf417("A", 0, 0, 0, 0, 1 << 20, 1 << 20));
    EXPECT_TRUE(EncodeLinearBarcode(3, "A", Narrow, Wide, 2000, 0, 0)) << "a tall one still is";
}
