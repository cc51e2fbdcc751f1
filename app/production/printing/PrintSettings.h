#pragma once
// What card production prints: the sides, lamination and its lines, the current card or
// every record; and the page count and printer orientation that follow from them.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

enum PrintSideMode : int {
    PrintSideFront = 0,
    PrintSideBack = 1,
    PrintSideBoth = 2,
};

struct SPrintSettings {
    int m_nPrintSide = PrintSideFront;
    int m_bLamination = 0;  // several cards a sheet
    int m_bPositioningLines = 0;
    int m_bCuttingLines = 0;
    int m_bBatch = 0;  // every record, not the current card
};

// The pages of a run. cards: the records of a batch, from the bound table alone, which
// decides how many cards a batch has; hasRecords: the bound table stands on a record.
int PrintPageCount(const SPrintSettings& settings, BOOL hasRecords, int cards, int cardsPerSheet);

// The printer's orientation for a whole run, 0 portrait or 1 landscape: the card's, or on
// laminated sheets the sheet's.
int PrintOrientation(const SPrintSettings& settings, int cardOrientation, int sheetOrientation);

// Whether page p (from 1) carries fronts.
BOOL IsFrontPage(const SPrintSettings& settings, int page);
