/*
 * Places the cards of a laminated sheet on A4. The constructor finds the card standard's rows in
 * two constant tables, and the other methods work from those rows and the card's rectangle. For
 * one slot, LayoutSheet computes a rectangle in tenths of a millimetre, scales it to device
 * pixels, maps the card onto it, draws lines and marks around it and clips to the card. The caller
 * then draws that slot's card in card coordinates, so LayoutSheet has to run first. GetSlotOffset
 * separately tells which record the slot carries.
 */
#include "app/production/printing/LaminationSheet.h"

#include "common/imaging/GDIHelper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"

namespace lamination {

// Chosen per table row, not computed from the card's size. It decides the order in which slots
// fill the sheet, the rounding of their corners, the shape of the cutting lines and the scale of
// the marks.
enum class Family { Small, Medium, Large };

// Which slots carry a positioning mark before the card (P1) and which after it (P2).
enum class Marks {
    OuterPairs,  // the first two slots P1, the last two P2
    Alternate,   // even slots P1, odd slots P2
    Both,        // every slot both
};

struct SheetStandard {
    const char* name;
    int cardsPerSheet;
    Family family;
    int sheetWithLandscapeCard;  // 0 portrait, 1 landscape sheet
    int sheetWithPortraitCard;
    Marks marks;
};

// The card's image is enlarged by dA x dB; slots lie gx/gy apart from the corner (ox, oy),
// all in tenths of a millimetre. Marks move outward by markShift1 (P1) and markShift2 (P2).
struct SlotGeometry {
    const char* standard;
    int cardOrientation;
    int dA, dB, gx, ox, gy, oy;
    int markShift1, markShift2;
};

}  // namespace lamination

namespace {

using lamination::Family;
using lamination::Marks;
using lamination::SheetStandard;
using lamination::SlotGeometry;

constexpr int kLandscape = 1;

constexpr SheetStandard kSheetStandards[] = {
    {"CR-80", 10, Family::Small, 0, 1, Marks::Both},
    {"Layer-88x56", 10, Family::Small, 0, 1, Marks::Both},
    {"Layer-93x63", 8, Family::Small, 0, 1, Marks::Alternate},
    {"CR-90", 6, Family::Medium, 1, 0, Marks::OuterPairs},
    {"CR-100", 4, Family::Large, 1, 0, Marks::OuterPairs},
    {"Layer-102x72", 4, Family::Large, 1, 0, Marks::OuterPairs},
    {"Layer-122x87", 4, Family::Large, 1, 0, Marks::OuterPairs},
};

// Each name in kSheetStandards needs a row here for both orientations: LayoutSheet checks only the
// sheet row before SlotOnSheet reads this one.
constexpr SlotGeometry kSlotGeometry[] = {
    {"CR-100", 1, 75, 65, 250, 300, 30, 300, 0, 0},
    {"Layer-102x72", 1, 30, 30, 270, 350, 20, 300, 250, 150},
    {"Layer-122x87", 1, 30, 40, 170, 160, 20, 170, 100, 70},
    {"CR-100", 0, 45, 30, 20, 350, 250, 400, 0, 0},
    {"Layer-102x72", 0, 30, 30, 20, 320, 250, 350, 200, 150},
    {"Layer-122x87", 0, 42, 40, 20, 150, 190, 150, 70, 50},
    {"CR-90", 1, 25, 30, 10, 50, 30, 400, 0, 0},
    {"CR-90", 0, 30, 25, 30, 400, 15, 50, 0, 0},
    {"CR-80", 1, 35, 55, 100, 80, 15, 20, 0, 0},
    {"Layer-88x56", 1, 15, 44, 110, 60, 10, 20, 10, 10},
    {"Layer-93x63", 1, 20, 40, 20, 65, 30, 100, 0, 0},
    {"CR-80", 0, 35, 50, 15, 20, 130, 90, 10, 10},
    {"Layer-88x56", 0, 20, 40, 10, 20, 110, 70, 10, 10},
    {"Layer-93x63", 0, 20, 40, 30, 120, 20, 60, 10, 10},
};

// The record offset of every slot; standards with the same number of cards share a row.
struct SlotOrder {
    int cardsPerSheet;
    int cardOrientation;
    int fronts[10];
    int backs[10];
};

// Each list holds every offset below cardsPerSheet once, or a card would be missing or printed
// twice. The backs mirror the fronts, so that a card's back lands behind its front when the sheet
// is turned: left to right for 8 and 10 cards, top to bottom for 4 and 6. With 10 landscape cards,
// slots 0 and 1 lie side by side and carry 0 and 5 in front, 5 and 0 on the back.
constexpr SlotOrder kSlotOrders[] = {
    {10, 1, {0, 5, 1, 6, 2, 7, 3, 8, 4, 9}, {5, 0, 6, 1, 7, 2, 8, 3, 9, 4}},
    {8, 1, {4, 0, 5, 1, 6, 2, 7, 3}, {0, 4, 1, 5, 2, 6, 3, 7}},
    {6, 1, {3, 0, 4, 1, 5, 2}, {0, 3, 1, 4, 2, 5}},
    {4, 1, {2, 0, 3, 1}, {0, 2, 1, 3}},
    {10, 0, {0, 5, 1, 6, 2, 7, 3, 8, 4, 9}, {4, 9, 3, 8, 2, 7, 1, 6, 0, 5}},
    {8, 0, {4, 0, 5, 1, 6, 2, 7, 3}, {7, 3, 6, 2, 5, 1, 4, 0}},
    {6, 0, {3, 0, 4, 1, 5, 2}, {5, 2, 4, 1, 3, 0}},
    {4, 0, {2, 0, 3, 1}, {3, 1, 2, 0}},
};

// A4 in millimetres, across and down.
constexpr CSize kPortraitSheet(210, 297);
constexpr CSize kLandscapeSheet(297, 210);

const SheetStandard* FindStandard(const CString& name) {
    for (const SheetStandard& row : kSheetStandards)
        if (name == row.name)
            return &row;
    return nullptr;
}

const SlotGeometry* FindGeometry(const CString& name, int cardOrientation) {
    for (const SlotGeometry& row : kSlotGeometry)
        if (name == row.standard && row.cardOrientation == cardOrientation)
            return &row;
    return nullptr;
}

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// A ring with a cross through its centre.
void DrawMark(CDC* dc, CPoint centre, int r, int l) {
    const int cx = centre.x, cy = centre.y;
    dc->Ellipse(cx - l, cy - l, cx + l, cy + l);
    Line(dc, cx, cy - r, cx, cy + r);
    Line(dc, cx + r, cy, cx - r, cy);
}

}  // namespace

// An unknown standard leaves both rows null. Any orientation other than 1 is looked up as
// portrait.
CLaminationSheet::CLaminationSheet(const CString& standard, int cardOrientation, const CRect& card)
    : m_pStandard(FindStandard(standard)),
      m_pGeometry(FindGeometry(standard, cardOrientation == kLandscape ? kLandscape : 0)),
      m_nCardOrientation(cardOrientation),
      m_rcCard(card) {}

// An unknown standard gives 0, so a page loop over the slots prints no card.
int CLaminationSheet::GetCardsPerSheet(const CString& standard) {
    const SheetStandard* row = FindStandard(standard);
    return row ? row->cardsPerSheet : 0;
}

int CLaminationSheet::GetCardsPerSheet() const {
    return m_pStandard ? m_pStandard->cardsPerSheet : 0;
}

int CLaminationSheet::GetSheetOrientation() const {
    if (!m_pStandard)
        return 0;
    return IsLandscapeCard() ? m_pStandard->sheetWithLandscapeCard
                             : m_pStandard->sheetWithPortraitCard;
}

// Gives -1 for a slot off the sheet, which with an unknown standard is any slot.
int CLaminationSheet::GetSlotOffset(int slot, BOOL back) const {
    const int count = GetCardsPerSheet();
    if (slot < 0 || slot >= count)
        return -1;
    const int orientation = IsLandscapeCard() ? kLandscape : 0;
    for (const SlotOrder& row : kSlotOrders)
        if (row.cardsPerSheet == count && row.cardOrientation == orientation)
            return back ? row.backs[slot] : row.fronts[slot];
    return -1;
}

// Needs a known standard. dA widens the side that is the height of a landscape card and the width
// of a portrait one. A landscape CR-80 card of 850 x 540 becomes 905 x 575; slot 3 is in column 1,
// row 1, so its corner is 1 * (905 + 100) + 80 = 1085 across and 1 * (575 + 15) + 20 = 610 down.
CRect CLaminationSheet::SlotOnSheet(int slot) const {
    const SlotGeometry& g = *m_pGeometry;
    const bool landscape = IsLandscapeCard();
    const int W = m_rcCard.Width(), H = m_rcCard.Height();
    const int a = (landscape ? H : W) + g.dA;
    const int b = (landscape ? W : H) + g.dB;
    const int width = landscape ? b : a;
    const int height = landscape ? a : b;
    // The small family fills the sheet the other way round from the larger cards.
    const bool byColumns = (m_pStandard->family != Family::Small) == landscape;
    // The sheet is two slots deep in one direction; consecutive slots fill that pair before moving
    // on, down a column or across a row.
    const int i = byColumns ? slot / 2 : slot % 2;
    const int j = byColumns ? slot % 2 : slot / 2;
    const int x = i * (width + g.gx) + g.ox;
    const int y = j * (height + g.gy) + g.oy;
    return CRect(x, y, x + width, y + height);
}

CRect CLaminationSheet::SlotOnDevice(CDC* dc, int slot) const {
    const CRect sheet = SlotOnSheet(slot);
    const int horz = dc->GetDeviceCaps(HORZRES), vert = dc->GetDeviceCaps(VERTRES);
    const CSize mm = GetSheetOrientation() == kLandscape ? kLandscapeSheet : kPortraitSheet;
    // The device's full resolution is taken to span the A4 sheet. With 4200 pixels across 210 mm,
    // a width of 905 gives 905 * 4200 / 10 / 210 = 1810 pixels.
    const int width = (sheet.Width() * horz / 10) / mm.cx;
    const int height = (sheet.Height() * vert / 10) / mm.cy;
    const bool landscape = IsLandscapeCard();
    // These corners are cut to whole millimetres before they are scaled.
    const bool wholeMillimetres = (m_pStandard->family == Family::Large) == landscape;
    int x, y;
    // At 4200 pixels across 210 mm, a left edge of 615 gives 61 * 20 = 1220 pixels when cut to
    // whole millimetres, and 1230 otherwise.
    if (wholeMillimetres) {
        x = (sheet.left / 10) * horz / mm.cx;
        y = (sheet.top / 10) * vert / mm.cy;
    } else {
        x = (sheet.left * horz / 10) / mm.cx;
        y = (sheet.top * vert / 10) / mm.cy;
    }
    return CRect(x, y, x + width, y + height);
}

void CLaminationSheet::DrawCuttingLines(CDC* dc) const {
    const int W = m_rcCard.Width(), H = m_rcCard.Height();
    const bool landscape = IsLandscapeCard();
    // Medium cards get a closed frame, the others four separate strokes. All of it lies on or
    // outside the card's edge, where the clip set later does not reach.
    if (m_pStandard->family == Family::Medium) {
        if (landscape) {
            dc->Rectangle(-2, -2, W + 2, H + 2);
            return;
        }
        Line(dc, -2, -2, -2, H + 1);
        Line(dc, -2, -2, W + 2, -2);
        // Continues from the top right corner, where the line before it ended.
        dc->LineTo(W + 2, H + 1);
        Line(dc, W + 2, H + 1, -2, H + 1);
        dc->Rectangle(-2, -2, W + 2, H + 1);
        return;
    }
    const int left = m_pStandard->family == Family::Large && landscape ? -2 : 0;
    Line(dc, -2, 0, -2, H);
    Line(dc, left, -2, W, -2);
    Line(dc, W, 0, W, H);
    Line(dc, left, H, W, H);
}

void CLaminationSheet::DrawPositioningMarks(CDC* dc, int slot) const {
    const int W = m_rcCard.Width(), H = m_rcCard.Height();
    const bool landscape = IsLandscapeCard();
    // The marks' sheet size in card units, on the slot's horizontal scale as a rule.
    const CRect sheet = SlotOnSheet(slot);
    // Marks of a portrait card sit above and below it, so here the height gives the scale.
    const bool vertical = m_pStandard->family != Family::Large && !landscape;
    const int card = vertical ? H : W;
    const int span = vertical ? sheet.Height() : sheet.Width();
    // The cross arms are 2.5 mm and the ring's radius 1.5 mm on the sheet, converted to card
    // units. For a card width of 850 on a slot of 905, r = 25 * 850 / 905 = 23 and l = 14. With no
    // shift, the inner arm therefore ends right at the card's edge.
    const int r = 25 * card / span;
    const int l = 15 * card / span;
    const int before = r + m_pGeometry->markShift1;
    const int after = r + m_pGeometry->markShift2;
    const CPoint p1 = landscape ? CPoint(-before, H / 2) : CPoint(W / 2, -before);
    const CPoint p2 = landscape ? CPoint(W + after, H / 2) : CPoint(W / 2, H + after);
    const int count = m_pStandard->cardsPerSheet;
    bool atP1 = true, atP2 = true;
    switch (m_pStandard->marks) {
        case Marks::OuterPairs:
            // With 6 cards, slots 0 and 1 get P1, slots 4 and 5 get P2, and the middle two get
            // none.
            atP1 = slot < 2;
            atP2 = slot >= count - 2;
            break;
        case Marks::Alternate:
            atP1 = slot % 2 == 0;
            atP2 = !atP1;
            break;
        case Marks::Both:
            break;
    }
    if (atP1)
        DrawMark(dc, p1, r, l);
    if (atP2)
        DrawMark(dc, p2, r, l);
}

// Expects the caller to have set MM_ANISOTROPIC, since the extents have no effect in a fixed
// mapping mode. An unknown standard leaves the mapping and clip as they were. The caller owns clip
// and deletes the last slot's region after the page.
void CLaminationSheet::LayoutSheet(CDC* dc, int slot, BOOL positioningLines, BOOL cuttingLines,
                                   CRgn& clip) const {
    if (!m_pStandard)
        return;
    const CRect device = SlotOnDevice(dc, slot);
    dc->SetWindowExt(m_rcCard.Width(), m_rcCard.Height());
    dc->SetViewportExt(device.Width(), device.Height());
    dc->SetViewportOrg(device.left, device.top);
    // Marks and lines lie outside the card, so the previous slot's clip must go first.
    dc->SelectClipRgn(nullptr, RGN_COPY);
    if (cuttingLines)
        DrawCuttingLines(dc);
    if (positioningLines)
        DrawPositioningMarks(dc, slot);
    // Computed only now because the slot's mapping has to be in place on the dc. The old region
    // was deselected above, so it can be deleted and rebuilt.
    const CRect card = CGDIHelper::GetClipingRectForPrinter(m_rcCard, dc);
    clip.DeleteObject();
    clip.CreateRectRgnIndirect(card);
    dc->SelectClipRgn(&clip, RGN_COPY);
}
