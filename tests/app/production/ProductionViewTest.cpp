// The production view's logic without a display: what a click selects, how the selected
// object is marked, and when table edit is refused.
#include <gtest/gtest.h>

#include "app/production/ProductionPainter.h"
#include "app/res/Resource.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "platform/gdi/ImageDC.h"
#include "tests/app/production/ProductionFixture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

using ProductionViewTest = CProductionTest;

// The rectangles overlap on purpose: the name spans x 100 to 300 and the number 280 to 380, so
// (290, 130) lies in both and the one added later must win. At (200, 110) the static text was
// added after the name but cannot be selected, so the hit falls through to the name below it.
TEST_F(ProductionViewTest, ClickSelectsTheTopmostDynamicObjectOnly) {
    CDynamicText* name = AddText("姓名");
    name->m_rect = CRect(100, 100, 300, 150);
    Add(CardObjectStaticText, CRect(150, 100, 250, 150));  // over the name's middle
    Add(CardObjectAutoNum, CRect(400, 100, 500, 150));
    CDynamicText* number = AddText("编号");
    number->m_rect = CRect(280, 120, 380, 170);  // over the name's right end
    const CPtrArray& side = *m_doc->GetCurrentSideObjects();
    const int nameIndex = CCardObjectStore::IndexOf(side, name);
    const int numberIndex = CCardObjectStore::IndexOf(side, number);
    const struct {
        CPoint at;
        int selected;
    } cases[] = {
        {CPoint(120, 110), nameIndex},    // the name alone
        {CPoint(200, 110), nameIndex},    // the static text above it is passed over
        {CPoint(290, 130), numberIndex},  // the later object is on top
        {CPoint(450, 120), -1},           // an automatic number is never selected
        {CPoint(600, 400), -1},           // the background
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestBoundObject(side, c.at), c.selected) << c.at.x << "," << c.at.y;
}

// The same card is painted twice, without and with a selection, so a black corner pixel can only
// come from the mark and not from the object's own drawing.
TEST_F(ProductionViewTest, SelectedObjectIsMarkedAndTheOutsideIsGrey) {
    CDynamicText* name = AddText("姓名");
    name->m_rect = CRect(100, 100, 300, 150);
    const int index = CCardObjectStore::IndexOf(*m_doc->GetCurrentSideObjects(), name);
    CFixedView view;
    auto paint = [&](int selected) {
        CImageDC dc(view.client.Width(), view.client.Height());
        ProductionPaintState state;
        state.selected = selected;
        // With rulers shown, pixel (2, 2) could belong to a ruler; without them it is the grey
        // around the card.
        state.showRulers = FALSE;
        PaintProductionCard(&dc, m_doc.get(), &view, state);
        return dc.Pixels();
    };
    // One unit inside the top left corner of the name's box, turned into client coordinates
    // because the pixels are read from the painted client area. The point (298, 148) further down
    // does the same for the bottom right corner at (300, 150).
    CPoint corner(101, 101);
    CardToClient(&corner, &view, m_doc.get());
    const CPixelBuffer plain = paint(-1), marked = paint(index);
    EXPECT_EQ(plain.GetPixel(2, 2), RGB(128, 128, 128));
    EXPECT_NE(plain.GetPixel(corner.x, corner.y), RGB(0, 0, 0));
    EXPECT_EQ(marked.GetPixel(corner.x, corner.y), RGB(0, 0, 0));
    CPoint far(298, 148);
    CardToClient(&far, &view, m_doc.get());
    EXPECT_EQ(marked.GetPixel(far.x, far.y), RGB(0, 0, 0));
}

// The refusals have an order: the workbook kinds 2 and 3 are refused before the table is looked
// at, then a missing bound table, then the size. An empty string means that editing is allowed.
TEST_F(ProductionViewTest, TableEditIsRefusedForWorkbooksUnboundTablesAndLargeTables) {
    const CString excel = U8("Excel数据库不能进行表格编辑");
    const CString unbound = U8("没有绑定表");
    const CString tooMany = U8("表中数据太多，不能进行表格编辑");
    // Before any connection: a workbook is refused for what it is, anything else as unbound.
    const struct {
        int kind;
        CString refusal;
    } unconnected[] = {{2, excel}, {3, excel}, {1, unbound}};
    for (const auto& c : unconnected) {
        m_doc->m_dbInfo.m_nDbKind = c.kind;
        EXPECT_EQ(m_doc->TableEditRefusal(10), c.refusal) << c.kind;
    }
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 VARCHAR(10))"});
    EXPECT_EQ(m_doc->TableEditRefusal(10), unbound) << "connected without a bound table";
    Bind("员工");
    // The limit is inclusive: 5000 records may be edited and 5001 may not. Kind 2 with 10 records
    // shows that a bound, small table does not help a workbook.
    const struct {
        int kind;
        int records;
        CString refusal;
    } bound[] = {{1, 0, CString()}, {1, 5000, CString()}, {1, 5001, tooMany}, {2, 10, excel}};
    for (const auto& c : bound) {
        m_doc->m_dbInfo.m_nDbKind = c.kind;
        EXPECT_EQ(m_doc->TableEditRefusal(c.records), c.refusal) << c.kind << " " << c.records;
    }
}

// With nothing selected the size pane gives the card's size and the position is empty; with a
// selection both describe the object, as does the colour.
TEST_F(ProductionViewTest, StatusPanesFollowTheCardTheSelectionAndTheSide) {
    const struct {
        int id;
        const char* text;
    } fresh[] = {
        {ID_INDICATOR_SIZE, "宽:85.60mm 高:54.00mm"},
        {ID_INDICATOR_POSITION, ""},
        {ID_INDICATOR_COLOR, "颜色 红:255  绿:255 蓝:255"},
        {ID_INDICATOR_SIDE, "正面"},
        {ID_INDICATOR_RECORD, ""},
    };
    for (const auto& c : fresh)
        EXPECT_EQ(m_doc->IndicatorText(c.id), U8(c.text)) << c.id;
    // Commands that are no status pane give no value at all, unlike the position pane above, which
    // has a value that is empty.
    for (int id : {ID_CAMERA, ID_POSITIONING_LINES, ID_CUTTING_LINES})
        EXPECT_FALSE(m_doc->IndicatorText(id).has_value()) << id;

    // The box is placed relative to the card because positions are shown from the card's corner.
    // Ten units make a millimetre: the width 325 - 125 = 200 shows as 20.00mm, the height 155 - 40
    // = 115 as 11.50mm, and the offset 125 as 12.50mm.
    const CRect card = m_doc->m_rcCard;
    CBaseObject* box = Add(CardObjectRectangle,
                           CRect(card.left + 125, card.top + 40, card.left + 325, card.top + 155));
    box->m_crColor = RGB(200, 10, 0);
    Store().SelectOnly(box);
    // The side's text follows this flag; the current list of objects is left as it was.
    m_doc->m_bFrontSide = FALSE;
    const struct {
        int id;
        const char* text;
    } selected[] = {
        {ID_INDICATOR_SIZE, "宽:20.00mm 高:11.50mm"},
        {ID_INDICATOR_POSITION, "X:12.50mm Y:4.00mm"},
        {ID_INDICATOR_COLOR, "颜色 红:200  绿:10 蓝:0"},
        {ID_INDICATOR_SIDE, "反面"},
    };
    for (const auto& c : selected)
        EXPECT_EQ(m_doc->IndicatorText(c.id), U8(c.text)) << c.id;
}

}  // namespace
