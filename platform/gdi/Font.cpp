/*
 * Copies a LOGFONTA in and out by value; nothing is opened or matched to an installed face here.
 */
#include "platform/gdi/Font.h"

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) {
    if (!font)
        return FALSE;
    m_logFont = *font;
    // A full-length face name from the caller may lack its terminator, so the last character is
    // always zero.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    m_created = true;
    return TRUE;
}

int CFont::GetLogFont(LOGFONTA* font) const {
    if (!font || !m_created)
        return 0;
    *font = m_logFont;
    return sizeof(LOGFONTA);
}
