/*
 * Follows barcode card objects from their settings to paper: text and options go in, a forced
 * SetRect builds the picture, and the object is then drawn into a 300 dpi buffer that is scanned
 * back or searched for ink. Options have to be set before that SetRect, since the picture is made
 * from them there. Dynamic barcodes add cached record values, with one record chosen for the
 * screen and another for paper. The record tests save into a side file and compare its bytes with
 * a layout written out by hand.
 */
#include <gtest/gtest.h>

#include "objects/DynamicBarCode.h"
#include "platform/core/GbkCodec.h"
#include "platform/data/Recordset.h"
#include "platform/gdi/ImageDC.h"
#include "tests/objects/BarcodeScan.h"
#include "tests/objects/CardTable.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

constexpr int Dpi = 300;

// The object printed alone at 300 dpi, card units mapped as card printing maps them.
CPixelBuffer Printed(CBaseObject& object, bool print = true) {
    const CRect box = object.GetRect();
    // 254 card units make an inch, hence 300 pixels. The extra 20 units leave white paper right of
    // and below the symbol: a box ending at (420, 160) gives 440 * 300 / 254 = 519 by 180 * 300 /
    // 254 = 212 pixels.
    CPixelBuffer picture((box.right + 20) * Dpi / 254, (box.bottom + 20) * Dpi / 254);
    picture.Fill(RGB(255, 255, 255));
    CImageDC dc(picture, Dpi);
    dc.m_bPrinting = TRUE;
    // The mapping mode comes before the extents, because GDI ignores extents set in a fixed-scale
    // mode.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(Dpi, Dpi);
    // The printing flag is set on both paths, so the two results differ just by the method called.
    if (print)
        object.OnPrint(&dc, nullptr);
    else
        object.OnDraw(&dc);
    return picture;
}

bool DrawsAnything(CBaseObject& object) {
    const CPixelBuffer p = Printed(object, false);
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.GetPixel(x, y) != RGB(255, 255, 255))
                return true;
    return false;
}

std::string Str(const CString& text) {
    const std::string bytes = GbkEncode(text);
    // The length counts the closing zero byte: two Chinese characters are 4 bytes in GBK, so the
    // prefix is 5. The zero needs the explicit length 1, as a plain literal would end before it.
    return Le32(static_cast<std::uint32_t>(bytes.size() + 1)) + bytes + std::string("\0", 1);
}

// Bar widths go in first, because the forced SetRect encodes with whatever the object holds at
// that moment.
void Place(CStaticBarCode& b, const CRect& box = CRect(20, 20, 420, 160)) {
    b.m_nNarrowWidth = 2;
    b.m_nWideWidth = 5;
    b.SetRect(box, 1);
}

}  // namespace

TEST(BarCode, CheckDigitOfTheLibrary) {
    const struct {
        const char* text;
        const char* digit;
    } cases[] = {{"12345", "5"}, {"1234", "6"}, {"", "0"}, {"0000", "0"}, {"7", "5"}};
    for (const auto& c : cases)
        EXPECT_EQ(CStaticBarCode::GetLibVerify(c.text), c.digit) << c.text;
}

TEST(BarCode, EncodedTexts) {
    // The placeholder 0000 replaces text that is empty or cannot be encoded. Symbology 1 with a
    // check digit is the exception: empty text yields the bare digit 0, while symbology 14 appends
    // the digit to the placeholder and yields 00000. A check digit setting of 255 adds nothing, so
    // the setting is not simply zero or nonzero.
    const struct {
        BYTE symbology;
        BYTE checkDigit;
        BYTE starWrap;
        const char* text;
        const char* encoded;
    } cases[] = {
        {1, 0, 0, "", "0000"},
        {1, 1, 0, "", "0"},
        {1, 1, 0, "1234", "12346"},
        {1, 1, 0, "12345", "123455"},
        {1, 255, 0, "1234", "1234"},
        {1, 0, 0, "A中", "0000"},
        {1, 0, 1, "ABC", "*ABC*"},
        {1, 0, 1, "中", "0000"},
        {14, 1, 0, "", "00000"},
        {14, 0, 0, "中文", "中文"},
        // EAN and UPC take their symbology's own check digit, not the library's.
        {2, 1, 0, "690123456789", "690123456789"},
    };
    for (const auto& c : cases) {
        CStaticBarCode b;
        b.m_bySymbology = c.symbology;
        b.m_byCheckDigit = c.checkDigit;
        b.m_byStarWrap = c.starWrap;
        b.SetTextAndSpan(U8(c.text), 0);
        Place(b);
        EXPECT_EQ(b.m_strDisplay, U8(c.encoded)) << c.text;
        // Even a replaced text must end in a loaded picture.
        EXPECT_TRUE(b.m_image.m_bLoaded) << c.text;
    }
}

TEST(BarCode, StaticBarcodeScansFromThePrintedCard) {
    // For 690123456789 the digits are weighted 1 and 3 in turn, which sums to 128, so the check
    // digit that completes 130 is 2. For 01234567890 the weights start with 3: 3 * 20 + 25 = 85,
    // and 5 completes 90.
    const struct {
        BYTE symbology;
        BYTE checkDigit;
        const char* text;
        const char* scanned;
    } cases[] = {
        {1, 0, "CARD-42", "CARD-42"},
        {1, 1, "1234", "12346"},
        {2, 1, "690123456789", "6901234567892"},
        {3, 0, "Vellino", "Vellino"},
        {6, 0, "01234567890", "012345678905"},
    };
    for (const auto& c : cases) {
        CStaticBarCode b;
        b.m_bySymbology = c.symbology;
        b.m_byCheckDigit = c.checkDigit;
        b.SetTextAndSpan(c.text, 0);
        Place(b);
        EXPECT_EQ(ScanBarcode(Printed(b)), c.scanned) << c.text;
    }
}

TEST(BarCode, TextFlags) {
    CStaticBarCode s;
    // The static object answers 3 whatever its alignment. Text above adds 8, giving 11, and either
    // a zero argument or hidden text brings the whole result to 0.
    EXPECT_EQ(s.TextFlags(1), 3);
    s.m_nAlign = 0;
    EXPECT_EQ(s.TextFlags(1), 3);
    s.m_byTextAbove = 1;
    EXPECT_EQ(s.TextFlags(1), 11);
    EXPECT_EQ(s.TextFlags(0), 0);
    s.m_byShowText = 0;
    EXPECT_EQ(s.TextFlags(1), 0);
    CDynamicBarCode d;
    // The dynamic object does follow its alignment, but the numbers are not passed straight
    // through: 0, 1 and 2 become 1, 3 and 2. An alignment outside that range gives 0, the same as
    // hidden text.
    const int byAlign[][2] = {{0, 1}, {1, 3}, {2, 2}, {7, 0}};
    for (const auto& [align, flags] : byAlign) {
        d.m_nAlign = align;
        EXPECT_EQ(d.TextFlags(1), flags) << align;
    }
}

TEST(BarCode, FailedEncodingLeavesNoPicture) {
    CStaticBarCode b;
    b.m_bySymbology = 2;
    b.SetTextAndSpan("123", 0);
    Place(b);
    // Three digits are enough for symbology 2, so the later failure comes from the letters and not
    // from the length.
    ASSERT_TRUE(b.m_image.m_bLoaded);
    EXPECT_TRUE(DrawsAnything(b));
    b.SetTextAndSpan("12AB", 0);
    // The object is selected on purpose: after a failed encoding the drawing must stay blank even
    // then, with neither the earlier picture nor selection marks.
    b.SetSelect(1);
    b.Update();
    EXPECT_FALSE(b.m_image.m_bLoaded);
    EXPECT_FALSE(DrawsAnything(b));
}

TEST(BarCode, Pdf417BoxGrowsAndFactorsFollowTheAngle) {
    CStaticBarCode probe;
    probe.m_bySymbology = 14;
    probe.SetTextAndSpan("PDF", 0);
    // A box of one unit is too small for any symbol, so SetRect enlarges it to the symbol at
    // factor 1. That size is the base for the cases below.
    probe.SetRect(CRect(10, 10, 11, 11), 1);
    const CSize base = probe.m_rect.Size();
    EXPECT_GT(base.cx, 1);
    EXPECT_GT(base.cy, 1);
    EXPECT_EQ(CSize(probe.m_image.m_nWidth, probe.m_image.m_nHeight), base);

    // Factors are whole numbers, so the remainder of the box stays empty. With a base of 100 by
    // 40, the box would be 302 by 81 and the picture 300 by 80, placed at the box's top left
    // corner while the box keeps its size.
    const struct {
        int angle;
        CSize box;
        CSize picture;
    } cases[] = {
        {0, {base.cx * 3 + 2, base.cy * 2 + 1}, {base.cx * 3, base.cy * 2}},
        {180, {base.cx * 3 + 2, base.cy * 2 + 1}, {base.cx * 3, base.cy * 2}},
    };
    for (const auto& c : cases) {
        CStaticBarCode b;
        b.m_bySymbology = 14;
        b.m_nRotation = c.angle;
        b.SetTextAndSpan("PDF", 0);
        b.SetRect(CRect(CPoint(10, 10), c.box), 1);
        EXPECT_EQ(CSize(b.m_image.m_nWidth, b.m_image.m_nHeight), c.picture) << c.angle;
        EXPECT_EQ(b.m_rect.Size(), c.box);
        EXPECT_EQ(b.PictureRect(b.m_image), CRect(CPoint(10, 10), c.picture));
    }
    // Turned, the factors reckoned against the turned probe are exchanged: the box three
    // probes wide and two high makes the symbol's modules 2 wide and 3 high.
    CStaticBarCode turned;
    turned.m_bySymbology = 14;
    turned.m_nRotation = 90;
    turned.SetTextAndSpan("PDF", 0);
    turned.SetRect(CRect(0, 0, 1, 1), 1);
    const CSize t = turned.m_rect.Size();
    EXPECT_EQ(t, CSize(base.cy, base.cx));
    turned.SetRect(CRect(0, 0, t.cx * 3, t.cy * 2), 1);
    // With the same example base of 100 by 40, the turned probe is 40 by 100 and the box 120 by
    // 200. The upright symbol is then 200 by 120, which turns into 120 by 200.
    EXPECT_EQ(CSize(turned.m_image.m_nWidth, turned.m_image.m_nHeight),
              CSize(base.cy * 3, base.cx * 2));
    EXPECT_EQ(ScanBarcode(*turned.m_image.m_hBitmap), "PDF");
}

TEST(BarCode, CopyKeepsTheSymbologyAndTheBinding) {
    CDynamicBarCode source;
    source.m_bySymbology = 14;
    source.m_nPdfRows = 6;
    source.m_nPdfColumns = 4;
    source.m_nPdfEccLevel = 3;
    source.m_byCheckDigit = 1;
    source.m_byShowText = 0;
    source.m_byStarWrap = 1;
    source.m_byTextAbove = 1;
    source.m_nNarrowWidth = 4;
    source.m_nWideWidth = 9;
    source.m_strFieldName = U8("编号");
    source.m_nFieldLength = 20;
    source.m_nIdCardItem = 5;
    source.m_nRotation = 270;
    CDynamicBarCode copy;
    ASSERT_EQ(copy.Copy(&source), 1);
    // Comparing the written records covers every stored field at once: one that Copy missed shows
    // up as a byte difference wherever the source's value is not the default.
    CRecordWriter a, b;
    source.WriteRecord(a);
    copy.WriteRecord(b);
    EXPECT_EQ(a.Bytes(), b.Bytes());
    EXPECT_EQ(copy.m_bySymbology, 14);
}

TEST(BarCode, StaticRecordIsByteExactAndRoundTrips) {
    CSideFile file;
    CStaticBarCode b;
    b.m_bySymbology = 14;
    b.m_byCheckDigit = 1;
    b.m_nPdfRows = 5;
    b.m_nPdfColumns = 2;
    b.m_nPdfEccLevel = 4;
    b.m_byTextAbove = 1;
    b.m_byShowText = 0;
    b.m_nNarrowWidth = 2;
    b.m_nWideWidth = 6;
    b.m_byStarWrap = 1;
    b.SetTextAndSpan("AB", 3);
    int counter = 0;
    ASSERT_EQ(b.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    const std::string bytes = file.StreamBytes("0");
    // The head is 2 single bytes, six 32-bit numbers, 2 single bytes, the two bar widths, 1 byte
    // and the span: 2 + 24 + 2 + 8 + 1 + 4 = 41. Literals holding zero bytes carry their length so
    // that they are not cut short.
    const std::string head = std::string("\x0e\x01", 2) + Le32(5) + Le32(2) + Le32(4) + Le32(0) +
                             Le32(0) + Le32(0) + std::string("\x01\x00", 2) + Le32(2) + Le32(6) +
                             std::string("\x01", 1) + Le32(3);
    ASSERT_EQ(head.size(), 41u);
    CRecordWriter text;
    // The qualified call runs the base class version, which yields the tail of the record without
    // the barcode head.
    b.CStaticText::WriteRecord(text);
    EXPECT_EQ(bytes, head + std::string(text.Bytes().begin(), text.Bytes().end()));

    CStaticBarCode back;
    ASSERT_EQ(back.LoadFromDoc(side, "0", 3.1f), 1);
    CRecordWriter again;
    back.WriteRecord(again);
    EXPECT_EQ(std::string(again.Bytes().begin(), again.Bytes().end()), bytes);
    // The cuts fall after the first byte, inside the narrow width at offsets 28 to 31, and one
    // byte before the end. The first byte, 14, is present in each, yet a failed load must leave
    // the symbology at 1.
    for (std::size_t cut : {std::size_t{1}, std::size_t{30}, bytes.size() - 1}) {
        PutStream(side, "1", bytes.substr(0, cut));
        CStaticBarCode damaged;
        EXPECT_EQ(damaged.LoadFromDoc(side, "1", 3.1f), 0) << cut;
        EXPECT_EQ(damaged.m_bySymbology, 1);
    }
}

TEST(BarCode, DynamicRecordIsByteExactAndRoundTrips) {
    CSideFile file;
    CDynamicBarCode b;
    b.m_strFieldName = U8("卡号");
    b.m_nFieldLength = 30;
    b.m_nIdCardItem = 7;
    b.m_bySymbology = 3;
    // The cached value is set to show that it is not stored: it is absent from the expected bytes,
    // and the loaded object holds no values.
    b.SetFiledValue(0, "v");
    int counter = 2;
    ASSERT_EQ(b.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    const std::string bytes = file.StreamBytes("2");
    CRecordWriter barcode;
    b.CStaticBarCode::WriteRecord(barcode);
    EXPECT_EQ(bytes, Str(U8("卡号")) + Le32(30) + Le32(7) +
                         std::string(barcode.Bytes().begin(), barcode.Bytes().end()));
    CDynamicBarCode back;
    ASSERT_EQ(back.LoadFromDoc(side, "2", 3.1f), 1);
    EXPECT_EQ(back.m_strFieldName, U8("卡号"));
    EXPECT_EQ(back.m_nFieldLength, 30);
    EXPECT_EQ(back.m_nIdCardItem, 7);
    EXPECT_EQ(back.m_bySymbology, 3);
    EXPECT_EQ(back.ValueCount(), 0);
}

TEST(BarCode, DynamicShowsThePlaceholderWhileDesigning) {
    CDynamicBarCode b;
    b.m_strFieldName = "x";
    Place(b);
    EXPECT_EQ(ScanBarcode(*b.m_image.m_hBitmap), "0000");
    // The scanned 0000 exists in the picture alone; while designing, the display text stays empty.
    EXPECT_TRUE(b.m_strDisplay.empty());
    CDynamicBarCode text;
    text.m_strFieldName = "x";
    text.m_nNarrowWidth = 2;
    text.m_nWideWidth = 5;
    // Production mode is set before SetRect so that the picture is already built for it.
    text.SetDrawMode(DrawModeProduction);
    text.SetRect(CRect(20, 20, 420, 160), 1);
    // Without human-readable text the lowest rows are bars.
    const CPixelBuffer& design = *b.m_image.m_hBitmap;
    const CPixelBuffer& production = *text.m_image.m_hBitmap;
    // The second row from the bottom crosses bars in the design picture but the text line in the
    // production one, so far more ink means that the design picture has no text.
    int designInk = 0, productionInk = 0;
    for (int x = 0; x < design.Width(); ++x)
        designInk += design.GetPixel(x, design.Height() - 2) == RGB(0, 0, 0);
    for (int x = 0; x < production.Width(); ++x)
        productionInk += production.GetPixel(x, production.Height() - 2) == RGB(0, 0, 0);
    EXPECT_GT(designInk, 3 * productionInk);
}

TEST(BarCode, DynamicValuesFromASqliteTableOnScreenAndOnPaper) {
    CCardTable table({{"A-1", 1}, {"B-2", 2}});
    _RecordsetPtr records = table.Open();
    CDynamicBarCode b;
    b.m_strFieldName = U8("姓名");
    b.SetDrawMode(DrawModeProduction);
    Place(b);
    ASSERT_EQ(b.LoadFiled(records, 0, 0), 1);
    // LoadFiled reads the row the recordset stands on and files it under the given index, so the
    // cursor has to move along with the index.
    records->MoveNext();
    ASSERT_EQ(b.LoadFiled(records, 1, 0), 1);
    ASSERT_EQ(b.SetCurDrawField(1), 1);
    EXPECT_EQ(ScanBarcode(Printed(b, false)), "B-2");
    ASSERT_EQ(b.SetCurPrintField(0), 1);
    EXPECT_EQ(ScanBarcode(Printed(b)), "A-1");
    // Choosing a record for printing must not disturb the text shown on screen.
    EXPECT_EQ(b.m_strText, "B-2");

    // An index without a value prints nothing, whereas on screen it shows the placeholder. The
    // refused draw index is not taken over: the current record stays 1.
    EXPECT_EQ(b.SetCurPrintField(5), 0);
    EXPECT_EQ(ScanBarcode(Printed(b)), "");
    EXPECT_EQ(b.SetCurDrawField(5), 0);
    EXPECT_EQ(b.m_nDrawRecord, 1);
    EXPECT_EQ(ScanBarcode(Printed(b, false)), "0000");
}

TEST(BarCode, UnencodableValueShowsThePlaceholderAndPrintsNothing) {
    CDynamicBarCode b;
    b.m_strFieldName = "x";
    b.m_bySymbology = 2;
    b.SetDrawMode(DrawModeProduction);
    Place(b);
    b.SetFiledValue(0, "no digits");
    b.SetFiledValue(1, " 12345 ");
    ASSERT_EQ(b.SetCurDrawField(0), 1);
    EXPECT_EQ(b.m_strDisplay, "0000");
    // An EAN-13 with a leading zero is read as the UPC-A it equals.
    EXPECT_EQ(ScanBarcode(*b.m_image.m_hBitmap), "000000000000");
    ASSERT_EQ(b.SetCurPrintField(0), 1);
    EXPECT_EQ(ScanBarcode(Printed(b)), "");
    // Spaces stay on screen, which EAN refuses, and are trimmed on paper.
    ASSERT_EQ(b.SetCurDrawField(1), 1);
    EXPECT_EQ(b.m_strDisplay, "0000");
    ASSERT_EQ(b.SetCurPrintField(1), 1);
    // 12345 is filled up with zeros to twelve digits. Weighted from the right by 3 and 1 it sums
    // to 33, so the check digit is 7, and the leading zero is lost in the UPC-A reading.
    EXPECT_EQ(ScanBarcode(Printed(b)), "000000123457");
}

TEST(BarCode, DynamicCacheAndRemoval) {
    CDynamicBarCode b;
    b.m_strFieldName = "x";
    for (int r = 0; r < 4; ++r)
        b.SetFiledValue(r, CString::Format("v%d", r));
    // Storing record 3 pushes out record 0, and storing 0 again pushes out 3 although 2 is older.
    // Records 0, 1 and 2 are then cached.
    EXPECT_EQ(b.GetFiledValue(0), "");
    EXPECT_EQ(b.GetFiledValue(3), "v3");
    b.SetFiledValue(0, "v0");
    EXPECT_EQ(b.GetFiledValue(3), "");
    EXPECT_EQ(b.GetFiledValue(0), "v0");
    b.SetDrawMode(DrawModeProduction);
    Place(b);
    b.SetCurDrawField(1);
    // Removal moves later records down by one, so v2 is now found at 1. As the removed record was
    // the one on screen, the object falls back to no record and the placeholder.
    b.RemoveFiled(1);
    EXPECT_EQ(b.m_nDrawRecord, -1);
    EXPECT_EQ(b.GetFiledValue(1), "v2");
    EXPECT_TRUE(b.m_strText.empty());
    EXPECT_EQ(ScanBarcode(*b.m_image.m_hBitmap), "0000");
    b.FreeFiled();
    EXPECT_EQ(b.ValueCount(), 0);
}
