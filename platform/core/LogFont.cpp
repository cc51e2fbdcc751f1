/*
 * Encodes a face name to GBK and keeps the whole sequences that fit in 31 bytes, zeroing the field
 * first so that a NUL follows the text.
 */
#include "platform/core/LogFont.h"

#include <cstring>
#include <string>

#include "platform/core/GbkCodec.h"

void SetLogFontFaceName(LOGFONTA& font, const CString& face) {
    const std::string bytes = GbkEncode(face);
    std::size_t kept = 0;
    while (kept < bytes.size()) {
        const std::size_t next = kept + GbkSequenceLength(bytes, kept);
        if (next > LF_FACESIZE - 1)
            break;
        kept = next;
    }
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, bytes.data(), kept);
}
