/*
 * Declares the font structure whose memory image is also its stored form, with the weights and
 * character sets used in it.
 */
#pragma once
// LOGFONTA exactly as Windows lays it out: documents store it as 60 raw bytes.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

inline constexpr int LF_FACESIZE = 32;

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE GB2312_CHARSET = 134;

struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];  // GBK bytes, NUL-terminated

    // Compares all 32 name bytes, including those after the NUL, so equal fonts need equally
    // filled tails.
    bool operator==(const LOGFONTA&) const = default;
};

// Five LONGs (20), eight BYTEs (8) and the name (32) leave no padding.
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA must keep its Windows layout");
