// app/production/printing/LaminationSheet.h
#pragma once
#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"
class CDC;
class CRgn;
// Several cards of one standard on an A4 sheet: how many, which way the sheet turns, where each
// slot lies, and which record offset each slot carries.
class CLaminationSheet {
public:
    // standard: the document's card standard name ("CR-80", ...); cardOrientation 0 portrait,
    // 1 landscape; card: the card rectangle (0,0,W,H) in tenths of a millimetre.
    CLaminationSheet(const CString& standard, int cardOrientation, const CRect& card);
    static int GetCardsPerSheet(const CString& standard);  // Table 1; 0 for others
    int GetCardsPerSheet() const;
    int GetSheetOrientation() const;  // 0 portrait, 1 landscape sheet
    // Table 3: the record offset slot s carries on a front (back = FALSE) or back sheet.
    int GetSlotOffset(int slot, BOOL back) const;
    // Maps the card onto slot s of the device (extents, origin), draws the cutting lines and
    // positioning marks when asked, and replaces clip with the slot's clip region selected
    // into dc. The dc comes in MM_ANISOTROPIC. Does nothing for a standard outside Table 1.
    void LayoutSheet(CDC* dc, int slot, BOOL positioningLines, BOOL cuttingLines, CRgn& clip) const;

private:
    CString m_strStandard;
    int m_nCardOrientation;
    CRect m_rcCard;
};
