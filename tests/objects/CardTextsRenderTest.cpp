// A card with the bound and encoded objects, printed at 300 dpi in card production from
// a SQLite table's row into a picture that is kept for review, with its barcodes read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "objects/AutoNum.h"
#include "objects/BackGround.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicText.h"
#include "objects/Stamp.h"
#include "platform/data/Recordset.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "tests/objects/BarcodeScan.h"
#include "tests/objects/CardTable.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/objects/TextInk.h"

namespace {

const CRect Card = PrintCard;

// Cuts out the part of a printed card that a box in object units covers. Nothing is clipped, so
// the box must lie within the card.
CPixelBuffer Crop(const CPixelBuffer& p, const CRect& units) {
    const CRect r = PxRect(units);
    CPixelBuffer part(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            part.SetPixel(x, y, p.GetPixel(r.left + x, r.top + y));
    return part;
}

}  // namespace

// Objects are set up and added, then take their values from one table row, and are printed
// together. The results are checked both on the objects and on the printed pixels.
TEST(CardTextsRender, ProductionCardFromATableRow) {
    CCardTable table({{"张三", 1001}, {"李四", 2002}});
    _RecordsetPtr records = table.Open();
    // Moves to the second row, so that an object which wrongly reads the first one shows 1001
    // instead of the expected 2002.
    records->MoveNext();
    std::vector<std::unique_ptr<CBaseObject>> objects;
    // Takes ownership and gives the object its canvas, production mode and box. The order of the
    // calls fixes the index in objects, which the checks below use.
    auto add = [&](std::unique_ptr<CBaseObject> o, const CRect& box) -> CBaseObject& {
        o->m_rcCanvas = Card;
        o->SetDrawMode(DrawModeProduction);
        o->SetRect(box, 1);
        objects.push_back(std::move(o));
        return *objects.back();
    };
    auto bk = std::make_unique<CBackGround>();
    bk->m_crColor = RGB(255, 250, 235);
    add(std::move(bk), Card);

    const CRect nameBox(40, 40, 320, 90), numberBox(40, 100, 320, 150), autoBox(40, 160, 320, 210);
    auto name = std::make_unique<CDynamicText>();
    name->m_strFieldName = U8("姓名");
    add(std::move(name), nameBox);
    auto number = std::make_unique<CDynamicText>();
    number->m_strFieldName = U8("编号");
    add(std::move(number), numberBox);
    // Start 100 plus the record index 1 used below gives 101, which is padded to five digits and
    // prefixed: NO.00101.
    auto autoNum = std::make_unique<CAutoNum>();
    autoNum->m_nStart = 100;
    autoNum->m_nDigits = 5;
    autoNum->m_nMax = 99999;
    autoNum->m_bPrefix = 1;
    autoNum->m_strPrefix = "NO.";
    add(std::move(autoNum), autoBox);

    const CRect code128Box(40, 240, 400, 340), dynamicBox(40, 370, 400, 480),
        pdfBox(440, 330, 820, 510);
    auto code128 = std::make_unique<CStaticBarCode>();
    code128->m_bySymbology = 3;
    code128->m_nNarrowWidth = 2;
    code128->SetTextAndSpan("VELLINO-128", 0);
    add(std::move(code128), code128Box);
    // Bound to the same column as the number text, so both must show 2002.
    auto dynamic = std::make_unique<CDynamicBarCode>();
    dynamic->m_strFieldName = U8("编号");
    dynamic->m_bySymbology = 1;
    dynamic->m_nNarrowWidth = 2;
    dynamic->m_nWideWidth = 5;
    add(std::move(dynamic), dynamicBox);
    auto pdf = std::make_unique<CStaticBarCode>();
    pdf->m_bySymbology = 14;
    pdf->m_nPdfRows = 0;
    pdf->m_nPdfColumns = 4;
    pdf->SetTextAndSpan("Vellino card PDF417", 0);
    add(std::move(pdf), pdfBox);

    const CRect stampBox(560, 30, 800, 270);
    auto stamp = std::make_unique<CStamp>();
    stamp->m_strTitle = U8("维利诺制卡中心");
    // The title is assigned straight to the member, which leaves the list of its characters
    // untouched, so the list is filled here as well.
    stamp->m_arrTitleChars = CStamp::SplitTitle(stamp->m_strTitle);
    // In GDI a negative lfHeight asks for the height of the characters, a positive one for that of
    // the whole cell.
    stamp->m_logFont.lfHeight = -30;
    stamp->m_nBorderWidth = 6;
    stamp->m_nFigureSize = 36;
    stamp->m_nCharSpacing = 60;
    stamp->m_strSubTitle = U8("专用章");
    stamp->m_logFontSub.lfHeight = -24;
    add(std::move(stamp), stampBox);

    // Each object goes through the same steps: load the current row into slot 1, select that slot
    // for drawing, update, then select it for printing. The slot is counted from 0 and so matches
    // the second row.
    for (auto& o : objects) {
        o->LoadFiled(records, 1, 0);
        o->SetCurDrawField(1);
        o->Update();
        o->SetCurPrintField(1);
    }

    const CPixelBuffer card = PrintObjects(objects);
    const std::filesystem::path artefacts = std::filesystem::path(VELLINO_ARTEFACT_DIR);
    std::filesystem::create_directories(artefacts);
    const std::string png = (artefacts / "card-texts-300dpi.png").string();
    ASSERT_TRUE(EncodePictureFile(card, PictureFormat::Png, CString::FromUTF8(png)));

    const COLORREF paper = RGB(255, 250, 235);
    // More than 20 pixels of ink in width shows that the field printed some text; what it says is
    // checked on the objects below.
    for (const CRect& box : {nameBox, numberBox, autoBox})
        EXPECT_GT(InkBox(Crop(card, box), paper).Width(), 20);
    // Index 0 is the background, 1 the name, 2 the number and 3 the automatic number. The casts
    // are unchecked, so a change in the order of the add calls must be repeated here.
    auto* numberText = static_cast<CDynamicText*>(objects[2].get());
    auto* autoText = static_cast<CAutoNum*>(objects[3].get());
    EXPECT_EQ(numberText->m_strDisplay, "2002");
    EXPECT_EQ(autoText->m_strDisplay, "NO.00101");
    // Reading the bars back from the pixels checks the whole way from text to print, including
    // that the bars are wide enough to be told apart.
    EXPECT_EQ(ScanBarcode(Crop(card, code128Box)), "VELLINO-128");
    EXPECT_EQ(ScanBarcode(Crop(card, dynamicBox)), "2002");
    EXPECT_EQ(ScanBarcode(Crop(card, pdfBox)), "Vellino card PDF417");
    // Counts pure red only; blended edge pixels do not match. No colour is set on the stamp above,
    // so this also relies on its default being red.
    int red = 0;
    const CPixelBuffer seal = Crop(card, stampBox);
    for (int y = 0; y < seal.Height(); ++y)
        for (int x = 0; x < seal.Width(); ++x)
            red += seal.GetPixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(red, 2000);
}
