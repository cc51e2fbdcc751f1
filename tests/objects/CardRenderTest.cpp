// A card with every kind of object of this library, printed at 300 dpi into a picture
// that is kept for review, with checks on the pixels that matter.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "objects/BackGround.h"
#include "objects/NoPrintArea.h"
#include "objects/SimpleObj.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/objects/TextInk.h"

namespace {

constexpr COLORREF Cream = RGB(255, 250, 220);
constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF Navy = RGB(0, 0, 128);
constexpr COLORREF Red = RGB(220, 0, 0);
const CRect Card = PrintCard;

class CCardRender : public ::testing::Test {
protected:
    // Builds the card in stacking order: the background goes in first and the no-print area last,
    // because the pixel checks expect the area to cover the rectangle. A failed ASSERT here ends
    // SetUp, and GoogleTest then skips the test body.
    void SetUp() override {
        auto bk = std::make_unique<CBackGround>();
        bk->SetRect(Card, 0);
        bk->m_crColor = Cream;
        objects.push_back(std::move(bk));

        // Two entries for each angle, in the order 0, 90, 180, 270. The test derives the expected
        // direction from the position in this table, so a new entry must keep the pairs. Boxes for
        // 90 and 270 are tall, 40 by 220, the others wide, 260 by 40.
        const struct {
            const char* text;
            int angle;
            CRect box;
        } texts[] = {
            {"中文卡片", 0, {40, 30, 300, 70}},     {"Latin 0", 0, {40, 80, 300, 120}},
            {"中文卡片", 90, {320, 30, 360, 250}},  {"Latin 90", 90, {370, 30, 410, 250}},
            {"中文卡片", 180, {40, 140, 300, 180}}, {"Latin 180", 180, {40, 190, 300, 230}},
            {"中文卡片", 270, {420, 30, 460, 250}}, {"Latin 270", 270, {470, 30, 510, 250}},
        };
        for (const auto& t : texts) {
            auto text = std::make_unique<CStaticText>();
            text->SetTextAndSpan(U8(t.text), 0);
            text->m_nRotation = t.angle;
            text->m_crColor = Navy;
            text->SetRect(t.box, 1);
            // Kept in table order, because the test finds the angle of a box from its index.
            textBoxes.push_back(t.box);
            objects.push_back(std::move(text));
        }

        // A green picture of 60 by 40 with a magenta square at x 20 to 39, y 10 to 29. Drawn into
        // the 240 by 160 image box it grows four times, so the square covers 80 to 160 across and
        // 40 to 120 down, measured from the corner of the box.
        CPixelBuffer photo(60, 40);
        photo.Fill(RGB(0, 160, 0));
        for (int y = 10; y < 30; ++y)
            for (int x = 20; x < 40; ++x)
                photo.SetPixel(x, y, Magenta);
        // PNG is lossless, so the magenta comes back exactly and can serve as a key colour. A
        // lossy format would blur it at the edges of the square.
        const std::string path = folder.File("photo.png");
        ASSERT_TRUE(EncodePictureFile(photo, PictureFormat::Png, CString::FromUTF8(path)));
        auto image = std::make_unique<CStaticImage>();
        ASSERT_TRUE(image->LoadImageA(CString::FromUTF8(path)));
        image->SetRect(imageBox, 0);
        image->m_bTransparent = 1;
        // Low and high end of the key range are equal, so the range holds exactly one colour and
        // the green stays.
        image->m_crKeyLow = image->m_crKeyHigh = Magenta;
        image->m_bRoundCorner = 1;
        objects.push_back(std::move(image));

        AddShape(CardObjectRectangle, {560, 300, 700, 400});
        AddShape(CardObjectEllipse, {720, 300, 830, 400});
        AddShape(CardObjectTriangle, {560, 420, 660, 520});
        auto& arrowLine = AddShape(CardObjectHorizontalLine, arrowLineBox);
        arrowLine.m_bStartArrow = arrowLine.m_bEndArrow = 1;
        arrowLine.m_nStartArrowSize = arrowLine.m_nEndArrowSize = 12;
        arrowLine.m_crStartArrow = arrowLine.m_crEndArrow = Red;
        arrowLine.m_nPenWidth = 3;
        auto& falling = AddShape(CardObjectFallingLine, {700, 420, 830, 520});
        falling.m_bEndArrow = 1;
        falling.m_nEndArrowSize = 10;
        falling.m_crEndArrow = Red;

        auto area = std::make_unique<CNoPrintArea>();
        area->SetRect(noPrintBox, 0);
        objects.push_back(std::move(area));

        // The canvas is set in one pass once the list is complete, which spares AddShape and the
        // blocks above from doing it.
        for (auto& o : objects)
            o->m_rcCanvas = Card;
    }

    // Adds a shape with the common pen and fill colours and hands it back, so that the caller can
    // set arrows and pen width afterwards.
    CSimpleObj& AddShape(BYTE type, CRect box) {
        auto shape = std::make_unique<CSimpleObj>();
        shape->m_byType = type;
        shape->m_crColor = Navy;
        shape->m_crFill = RGB(180, 200, 255);
        shape->SetRect(box, 0);
        objects.push_back(std::move(shape));
        // The reference stays good when later objects are added: a growing vector moves the
        // unique_ptrs, not the shapes they own.
        return static_cast<CSimpleObj&>(*objects.back());
    }

    CPixelBuffer Print() { return PrintObjects(objects); }

    CTempFolder folder;
    std::vector<std::unique_ptr<CBaseObject>> objects;
    std::vector<CRect> textBoxes;
    const CRect imageBox{560, 40, 800, 200};
    const CRect arrowLineBox{580, 240, 800, 260};
    // Lies inside the rectangle at 560 to 700 by 300 to 400 and leaves a strip of its fill visible
    // on each side, 40 units wide at the left, where the test probes x 580.
    const CRect noPrintBox{600, 320, 680, 380};  // over the rectangle
};

// Positions are given in object units and converted with Px. Small offsets added outside Px, such
// as + 2 or - 3, are printer pixels.
TEST_F(CCardRender, EveryKindAt300Dpi) {
    const CPixelBuffer card = Print();
    const std::filesystem::path artefacts = std::filesystem::path(VELLINO_ARTEFACT_DIR);
    std::filesystem::create_directories(artefacts);
    const std::string png = (artefacts / "objects-card-300dpi.png").string();
    ASSERT_TRUE(EncodePictureFile(card, PictureFormat::Png, CString::FromUTF8(png)));
    EXPECT_EQ(card.Width(), 1011);
    EXPECT_EQ(card.Height(), 637);

    // Background everywhere nothing else is.
    EXPECT_EQ(card.GetPixel(Px(20), Px(520)), Cream);

    // The no-print area blanks the rectangle beneath it; the rectangle shows around it.
    EXPECT_EQ(card.GetPixel(Px(640), Px(350)), RGB(255, 255, 255));
    EXPECT_EQ(card.GetPixel(Px(580), Px(350)), RGB(180, 200, 255));

    // Picture: the keyed-out hole shows the card, the rest the picture, the rounded
    // corners cut it.
    EXPECT_EQ(card.GetPixel(Px(imageBox.left + 120), Px(imageBox.top + 80)), Cream);
    // 30 units into the box is about column 7 of the photo, left of the hole that starts at column
    // 20.
    EXPECT_EQ(card.GetPixel(Px(imageBox.left + 30), Px(imageBox.top + 80)), RGB(0, 160, 0));
    // Two pixels below the top edge at half width: the picture must reach its edge here, so the
    // rounding may cut the corners but not trim the whole border.
    EXPECT_EQ(card.GetPixel(Px(imageBox.left + 120), Px(imageBox.top) + 2), RGB(0, 160, 0));
    EXPECT_EQ(card.GetPixel(Px(imageBox.left) + 2, Px(imageBox.top) + 2), Cream);
    // Right and bottom are exclusive, so - 3 is two pixels in from the last one and mirrors the +
    // 2 of the opposite corner.
    EXPECT_EQ(card.GetPixel(Px(imageBox.right) - 3, Px(imageBox.bottom) - 3), Cream);

    // Arrow tips beyond both ends of the horizontal line, in the arrow colour.
    const LONG mid = Px((arrowLineBox.top + arrowLineBox.bottom) / 2);
    // The arrow size is 12, so a point 8 units past the end of the line must still fall on the
    // arrow.
    EXPECT_EQ(card.GetPixel(Px(arrowLineBox.left - 8), mid), Red);
    EXPECT_EQ(card.GetPixel(Px(arrowLineBox.right + 8), mid), Red);
    // Halfway along, at x 690, the line keeps its own colour: the arrow colour must not spread to
    // the shaft.
    EXPECT_EQ(card.GetPixel(Px((arrowLineBox.left + arrowLineBox.right) / 2), mid), Navy);

    // Every text leaves ink in its own box, standing for 90 and 270, lying for 0 and 180.
    for (std::size_t i = 0; i < textBoxes.size(); ++i) {
        // The cut-out reaches 20 pixels past the box on each side, so text that runs over its box
        // is measured too and not clipped to a shape that looks right.
        const CRect box = PxRect(textBoxes[i]);
        CPixelBuffer part(box.Width() + 40, box.Height() + 40);
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x) {
                const int cx = box.left - 20 + x, cy = box.top - 20 + y;
                // Positions off the card are filled with the background colour, so they do not
                // count as ink.
                const bool inside = cx >= 0 && cy >= 0 && cx < card.Width() && cy < card.Height();
                part.SetPixel(x, y, inside ? card.GetPixel(cx, cy) : Cream);
            }
        const CRect ink = InkBox(part, Cream);
        ASSERT_GT(ink.Width(), 0) << i;
        // i / 2 is the number of the angle pair and odd pairs stand: 2 and 3 (90 degrees) give 1,
        // 6 and 7 (270) give 3, while 0, 1, 4 and 5 give even numbers.
        const bool standing = (i / 2) % 2 == 1;
        EXPECT_EQ(ink.Height() > ink.Width(), standing) << i;
    }
}

}  // namespace
