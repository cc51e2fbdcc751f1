#pragma once
// Where the parts of a round seal go: the ring, each title character along the arc with
// its turn, the star's points and the subtitle box. The stamp and its designer both lay
// the seal out with this one function, in the same units (0.1 mm, or pixels).

#include <vector>

#include "platform/core/Rect.h"

struct SealSettings {
    CRect seal;            // circumscribes the ring
    int charSize = 16;     // the title font's |lfWidth|, or |lfHeight| when that is 0
    int titleEntries = 0;  // the title's characters with the empty entry before them
    int borderWidth = 2;
    int charSpacing = 50;  // tenths of a degree
    int charRotation = 0;  // tenths of a degree
    int figureSize = 20;
    CPoint figureOffset;
    CPoint subTitleOffset;
    int subTitleWidth = 120;
    int subTitleHeight = 40;
};

struct SealCharacter {
    CPoint at;       // top-left reference point of the character
    int escapement;  // tenths of a degree
};

struct SealLayout {
    CPoint centre;
    int radius = 0;
    CRect ring;
    std::vector<SealCharacter> title;  // entry i of the title list at index i
    CPoint star[6];                    // the first point again at the end
    CRect figure;                      // the box of a figure picture
    CRect subTitle;
};

// halfTurn: the title on the bottom of the ring and the star upside down, for a seal
// printed half a turn about the card's centre (the caller turns the ring rectangle).
SealLayout LayOutSeal(const SealSettings& settings, bool halfTurn);
