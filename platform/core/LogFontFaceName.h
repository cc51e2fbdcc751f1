#pragma once
// The face name of a LOGFONTA: GBK bytes in a 32-byte field that must end in a NUL, so a
// face keeps at most 31 bytes and is never cut inside a character.

#include "platform/core/CString.h"
#include "platform/core/LogFont.h"

// Clears the field and stores as much of the face as fits whole characters; false when
// the face had to be cut.
bool FillLogFontFaceName(LOGFONTA& font, const CString& face);

// True when the face's GBK bytes fit the field without a cut.
bool FaceNameFits(const CString& face);

// The face name as text.
CString GetLogFontFaceName(const LOGFONTA& font);
