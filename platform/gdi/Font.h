/*
 * Keeps a font as a plain description, so copying or comparing fonts needs no system handle.
 */
#pragma once

#include "platform/core/LogFont.h"
#include "platform/gdi/GdiObject.h"

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* font);
    int GetLogFont(LOGFONTA* font) const;
    Kind GetKind() const override { return Kind::Font; }

    /* Unlike GetLogFont, does not check that the font was created; before that it gives zeroes. */
    const LOGFONTA& LogFont() const { return m_logFont; }
    bool operator==(const CFont&) const = default;

private:
    LOGFONTA m_logFont{};
};
