#pragma once
// Several cards of one standard on an A4 sheet: how many, which way the sheet turns, where each
// slot lies, and which record offset each slot carries.

#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

class CDC;
class CRgn;
namespace lamination {
struct SheetStandard;
struct SlotGeometry;
}  // namespace lamination

class CLaminationSheet {
public:
    // standard: the document's card standard name ("CR-80", ...); cardOrientation 0 portrait,
    // 1 landscape; card: the card rectangle (0,0,W,H) in tenths of a millimetre.
    CLaminationSheet(const CString& standard, int cardOrientation, const CRect& card);
    static int GetCardsPerSheet(const CString& standard);  // 0 for a standard without a sheet
    int GetCardsPerSheet() const;
    int GetSheetOrientation() const;  // 0 portrait, 1 landscape sheet
    // The record offset slot s carries on a front (back = FALSE) or back sheet.
    int GetSlotOffset(int slot, BOOL back) const;
    // Maps the card onto slot s of the device (extents, origin), draws the cutting lines and
    // positioning marks when asked, and replaces clip with the slot's clip region selected
    // into dc. The dc comes in MM_ANISOTROPIC. Does nothing for a standard without a sheet.
    void LayoutSheet(CDC* dc, int slot, BOOL positioningLines, BOOL cuttingLines, CRgn& clip) const;

private:
    bool IsLandscapeCard() const { return m_nCardOrientation == 1; }
    // The slot's rectangle on the sheet, in tenths of a millimetre.
    CRect SlotOnSheet(int slot) const;
    // The same in device pixels, the sheet taken as the printable area of the device.
    CRect SlotOnDevice(CDC* dc, int slot) const;
    void DrawCuttingLines(CDC* dc) const;
    void DrawPositioningMarks(CDC* dc, int slot) const;

    const lamination::SheetStandard* m_pStandard;  // null outside the standards table
    const lamination::SlotGeometry* m_pGeometry;
    int m_nCardOrientation;
    CRect m_rcCard;
};
