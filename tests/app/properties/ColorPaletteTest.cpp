/*
 * Tests the colour popup's logic without opening a window. Free functions turn a cell number,
 * counted row by row, into a colour, a point into a cell, and a button's rectangle into the
 * popup's place. A CColorPalette is then driven through the sequence the popup sees: Open sets the
 * starting colour, Press and Move follow the pointer, and Release or Deactivate returns the colour
 * to commit, or nothing.
 */
#include <gtest/gtest.h>

#include "app/properties/ColorPalette.h"

// Column 0 holds the greys. In the others blue grows by 51 per row, green by 51 per column and red
// by 51 per block of six columns, with 153 more red from row 6 on. Row 8, column 13 is thus the
// third block of the lower half: red 102 + 153 = 255, green 0, blue 2 * 51 = 102.
TEST(ColorPalette, CellsHoldTwelveGreysAndTheWebColours) {
    const struct {
        int row;
        int column;
        COLORREF colour;
    } rows[] = {
        {0, 0, RGB(255, 255, 255)}, {9, 0, RGB(48, 48, 48)},      {10, 0, RGB(23, 23, 23)},
        {11, 0, RGB(0, 0, 0)},      {0, 1, RGB(0, 0, 0)},         {1, 1, RGB(0, 0, 51)},
        {0, 2, RGB(0, 51, 0)},      {0, 7, RGB(51, 0, 0)},        {5, 18, RGB(102, 255, 255)},
        {6, 1, RGB(153, 0, 0)},     {11, 18, RGB(255, 255, 255)}, {8, 13, RGB(255, 0, 102)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PaletteCellColor(row.row * kPaletteColumns + row.column), row.colour)
            << "row " << row.row << " column " << row.column;
}

// Cells repeat every 10 pixels and the multiples of 10 are grid lines. The point (185, 115) lies
// in column 18, row 11, while x = 10 or y = 20 hits a line. The 19 columns end at 190 and the 12
// rows at 120, so 195 and 125 are outside. Dividing -1 by 10 gives 0 in C++, so a negative point
// is a case of its own.
TEST(ColorPalette, PointsFindTheirCellAndGridLinesNone) {
    const struct {
        CPoint at;
        int cell;
    } rows[] = {
        {{5, 5}, 0},    {{15, 5}, 1},   {{10, 5}, -1}, {{5, 20}, -1}, {{185, 115}, 11 * 19 + 18},
        {{5, 125}, -1}, {{195, 5}, -1}, {{-1, 5}, -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PaletteCellAt(row.at), row.cell) << row.at.x << "," << row.at.y;
    // A COLORREF keeps red in its lowest byte, so printing the number as it is would swap red and
    // blue.
    EXPECT_EQ(PaletteHexText(RGB(0x12, 0xAB, 0x0F)), "#12AB0F");
}

// The popup is 191 wide and 150 high and overlaps the button's lower edge by one pixel: 122 gives
// 121. Too far right it is moved back to 800 - 191 = 609, and too far left to 0. At the bottom,
// 581 + 150 would pass 600, so it goes up by its height to 431.
TEST(ColorPalette, PopupStaysOnTheScreen) {
    const CSize screen(800, 600);
    const struct {
        const char* name;
        CRect button;
        CPoint at;
    } rows[] = {
        {"below the button", {100, 100, 160, 122}, {100, 121}},
        {"right edge", {700, 100, 760, 122}, {800 - 191, 121}},
        {"left of the screen", {-20, 100, 40, 122}, {0, 121}},
        {"bottom edge", {100, 560, 160, 582}, {100, 581 - 150}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PalettePosition(row.button, screen), row.at);
    }
}

// The popup took the window handle of a deactivation for a release position; now a
// deactivation closes it, committing only what a moved pointer picked.
TEST(ColorPalette, ChoiceFollowsThePointer) {
    const COLORREF opening = RGB(1, 2, 3);
    const CPoint origin(300, 300);  // the popup's window on the screen
    // Turns a point inside the popup into a screen point. Presses and releases are given in screen
    // coordinates, and MoveInside steps relative to the popup.
    const auto at = [&](int x, int y) { return CPoint(origin.x + x, origin.y + y); };
    const COLORREF cell = PaletteCellColor(2 * kPaletteColumns + 3);

    struct Step {
        enum { Press, PressOnPopup, MoveInside, MoveOutside, Release, Deactivate } kind;
        CPoint point;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::optional<COLORREF> committed;
    } rows[] = {
        {"release of the opening press keeps it open",
         {{Step::Press, {100, 280}}, {Step::Release, {100, 280}}},
         std::nullopt},
        {"press, drag onto a cell, release",
         {{Step::Press, {100, 280}}, {Step::MoveInside, {35, 25}}, {Step::Release, at(35, 25)}},
         cell},
        {"click on a cell",
         {{Step::Press, {100, 280}},
          {Step::Release, {100, 280}},
          {Step::MoveInside, {35, 25}},
          {Step::PressOnPopup, at(35, 25)},
          {Step::Release, at(35, 25)}},
         cell},
        {"the bottom strip gives the opening colour back",
         {{Step::Press, {100, 280}},
          {Step::MoveInside, {35, 25}},
          {Step::MoveInside, {60, 130}},
          {Step::Release, at(60, 130)}},
         opening},
        {"eyedropper outside the popup",
         {{Step::Press, {100, 280}}, {Step::MoveOutside, {700, 40}}, {Step::Release, {700, 40}}},
         RGB(9, 8, 7)},
        {"deactivated without a move",
         {{Step::Press, {100, 280}}, {Step::Deactivate, {}}},
         std::nullopt},
        {"deactivated after a move onto a cell",
         {{Step::Press, {100, 280}}, {Step::MoveInside, {35, 25}}, {Step::Deactivate, {}}},
         cell},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CColorPalette palette;
        palette.Open(opening);
        // Each release overwrites the result, so only the last one is compared. In the click on a
        // cell, the first release merely ends the opening press and the second one commits.
        std::optional<COLORREF> committed;
        for (const Step& step : row.steps) {
            switch (step.kind) {
                case Step::Press:
                    palette.Press(step.point, true);
                    break;
                case Step::PressOnPopup:
                    palette.Press(step.point, false);
                    break;
                case Step::MoveInside:
                    palette.Move(at(step.point.x, step.point.y), true, step.point, 0);
                    break;
                case Step::MoveOutside:
                    // The last argument is the screen colour under the pointer, which is what gets
                    // picked outside the popup. Moves inside pass 0 for it, and the cell decides.
                    palette.Move(step.point, false, CPoint(), RGB(9, 8, 7));
                    break;
                case Step::Release:
                    committed = palette.Release(step.point);
                    break;
                case Step::Deactivate:
                    committed = palette.Deactivate();
                    break;
            }
        }
        EXPECT_EQ(committed, row.committed);
    }
}

TEST(ColorPalette, GridLineKeepsTheLastCellsColourAndDropsTheHighlight) {
    CColorPalette palette;
    palette.Open(RGB(1, 2, 3));
    palette.Press({0, 0}, true);
    palette.Move({35, 25}, true, {35, 25}, 0);
    EXPECT_EQ(palette.Highlighted(), 2 * kPaletteColumns + 3);
    // x = 40 is a grid line. No cell is highlighted there, but the colour picked at (35, 25) stays
    // current, so a release on the line would not lose it.
    palette.Move({40, 25}, true, {40, 25}, 0);
    EXPECT_EQ(palette.Highlighted(), -1);
    EXPECT_EQ(palette.Current(), PaletteCellColor(2 * kPaletteColumns + 3));
}

TEST(ColorPalette, EyedropperCursorKeepsItsShape) {
    const EyedropperCursorBits planes = MakeEyedropperCursorBits();
    const auto pixel = [&](const unsigned char* plane, int x, int y) {
        // A row of 16 pixels takes two bytes, with the lowest bit leftmost. Pixel (12, 1) is bit 4
        // of byte 1 * 2 + 1 = 3.
        return (plane[y * 2 + x / 8] >> (x % 8)) & 1;
    };
    const struct {
        int x;
        int y;
        int shown;
        int black;
    } rows[] = {
        {0, 0, 0, 0},  {12, 0, 1, 1}, {15, 0, 0, 0}, {12, 1, 1, 0}, {11, 1, 1, 1},
        {0, 15, 1, 1}, {1, 14, 1, 0}, {0, 14, 1, 1}, {2, 15, 0, 0}, {9, 6, 1, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(pixel(planes.mask, row.x, row.y), row.shown) << row.x << "," << row.y;
        EXPECT_EQ(pixel(planes.bits, row.x, row.y), row.black) << row.x << "," << row.y;
    }
    CColorPalette palette;
    palette.Open(0);
    palette.Press({0, 0}, true);
    // The second point is the one relative to the popup. The eyedropper shows over a cell and
    // outside the popup, but not at y = 130, on the strip below the cells.
    palette.Move({10, 10}, true, {35, 25}, 0);
    EXPECT_TRUE(palette.Eyedropper());
    palette.Move({11, 11}, true, {60, 130}, 0);
    EXPECT_FALSE(palette.Eyedropper());
    palette.Move({900, 900}, false, {}, 0);
    EXPECT_TRUE(palette.Eyedropper());
}

TEST(ColorPalette, ReopeningKeepsTheCellHoveredLast) {
    CColorPalette palette;
    palette.Open(RGB(1, 2, 3));
    palette.Press({0, 0}, true);
    palette.Move({35, 25}, true, {35, 25}, 0);
    // Opening again resets the current colour and the moved flag but not the highlight. With the
    // flag cleared, a deactivation right after reopening has nothing to commit, whatever cell is
    // still highlighted.
    palette.Open(RGB(4, 5, 6));
    EXPECT_EQ(palette.Highlighted(), 2 * kPaletteColumns + 3);
    EXPECT_EQ(palette.Current(), RGB(4, 5, 6));
    EXPECT_FALSE(palette.Moved());
}
