#include "app/production/printing/LaminationSheet.h"

namespace {

struct SSheetStandard {
    const char* name;
    int cards;
    int orderLandscape[10];  // fronts; slot to record offset
    int backLandscape[10];
    int orderPortrait[10];
    int backPortrait[10];
    int sheetForLandscapeCard;  // 0 portrait, 1 landscape
};

constexpr SSheetStandard kStandards[] = {
    {"CR-80",
     10,
     {0, 5, 1, 6, 2, 7, 3, 8, 4, 9},
     {5, 0, 6, 1, 7, 2, 8, 3, 9, 4},
     {0, 5, 1, 6, 2, 7, 3, 8, 4, 9},
     {4, 9, 3, 8, 2, 7, 1, 6, 0, 5},
     0},
    {"Layer-88x56",
     10,
     {0, 5, 1, 6, 2, 7, 3, 8, 4, 9},
     {5, 0, 6, 1, 7, 2, 8, 3, 9, 4},
     {0, 5, 1, 6, 2, 7, 3, 8, 4, 9},
     {4, 9, 3, 8, 2, 7, 1, 6, 0, 5},
     0},
    {"Layer-93x63",
     8,
     {4, 0, 5, 1, 6, 2, 7, 3},
     {0, 4, 1, 5, 2, 6, 3, 7},
     {4, 0, 5, 1, 6, 2, 7, 3},
     {7, 3, 6, 2, 5, 1, 4, 0},
     0},
    {"CR-90", 6, {3, 0, 4, 1, 5, 2}, {0, 3, 1, 4, 2, 5}, {3, 0, 4, 1, 5, 2}, {5, 2, 4, 1, 3, 0}, 1},
    {"CR-100", 4, {2, 0, 3, 1}, {0, 2, 1, 3}, {2, 0, 3, 1}, {3, 1, 2, 0}, 1},
    {"Layer-102x72", 4, {2, 0, 3, 1}, {0, 2, 1, 3}, {2, 0, 3, 1}, {3, 1, 2, 0}, 1},
    {"Layer-122x87", 4, {2, 0, 3, 1}, {0, 2, 1, 3}, {2, 0, 3, 1}, {3, 1, 2, 0}, 1},
};

const SSheetStandard* Find(const CString& standard) {
    for (const SSheetStandard& s : kStandards) {
        if (standard == s.name)
            return &s;
    }
    return nullptr;
}

}  // namespace

CLaminationSheet::CLaminationSheet(const CString& standard, int cardOrientation, const CRect& card)
    : m_strStandard(standard), m_nCardOrientation(cardOrientation), m_rcCard(card) {}

int CLaminationSheet::GetCardsPerSheet(const CString& standard) {
    const SSheetStandard* s = Find(standard);
    return s ? s->cards : 0;
}

int CLaminationSheet::GetCardsPerSheet() const {
    return GetCardsPerSheet(m_strStandard);
}

int CLaminationSheet::GetSheetOrientation() const {
    const SSheetStandard* s = Find(m_strStandard);
    if (!s)
        return 0;
    return m_nCardOrientation == 1 ? s->sheetForLandscapeCard : 1 - s->sheetForLandscapeCard;
}

int CLaminationSheet::GetSlotOffset(int slot, BOOL back) const {
    const SSheetStandard* s = Find(m_strStandard);
    if (!s || slot < 0 || slot >= s->cards)
        return slot;
    const bool landscape = m_nCardOrientation == 1;
    const int* table = landscape ? (back ? s->backLandscape : s->orderLandscape)
                                 : (back ? s->backPortrait : s->orderPortrait);
    return table[slot];
}

void CLaminationSheet::LayoutSheet(CDC*, int, BOOL, BOOL, CRgn&) const {}
