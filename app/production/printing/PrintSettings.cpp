/*
 * Derives page count, orientation and page side from the settings alone, without a device or
 * document.
 */
#include "app/production/printing/PrintSettings.h"

int PrintPageCount(const SPrintSettings& s, BOOL hasRecords, int cards, int cardsPerSheet) {
    const int sides = s.m_nPrintSide == PrintSideBoth ? 2 : 1;
    if (!s.m_bBatch)
        return sides;
    int count = hasRecords ? cards : 1;
    // Rounds up so a part-filled sheet counts: 25 cards at 10 a sheet give 3 sheets, or 6 pages
    // with both sides.
    if (s.m_bLamination && cardsPerSheet > 0)
        count = (count + cardsPerSheet - 1) / cardsPerSheet;
    return count * sides;
}

int PrintOrientation(const SPrintSettings& s, int cardOrientation, int sheetOrientation) {
    return s.m_bLamination ? sheetOrientation : cardOrientation;
}

BOOL IsFrontPage(const SPrintSettings& s, int page) {
    if (s.m_nPrintSide == PrintSideBoth)
        return page % 2 == 1;
    return s.m_nPrintSide == PrintSideFront;
}
