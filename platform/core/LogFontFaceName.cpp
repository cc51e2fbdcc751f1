/*
 * Moves face names between text and the fixed GBK field, and reports whether a name fits.
 */
#include "platform/core/LogFontFaceName.h"

#include <cstring>
#include <string>

#include "platform/core/GbkCodec.h"

namespace {

constexpr std::size_t kMaxFaceBytes = LF_FACESIZE - 1;

}  // namespace

bool FillLogFontFaceName(LOGFONTA& font, const CString& face) {
    const std::string bytes = GbkEncode(face);
    std::size_t kept = 0;
    while (kept < bytes.size()) {
        // After 15 two-byte characters kept is 30; a 16th would reach 32, so the name stops at 30
        // bytes.
        const std::size_t next = kept + GbkSequenceLength(bytes, kept);
        if (next > kMaxFaceBytes)
            break;
        kept = next;
    }
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, bytes.data(), kept);
    return kept == bytes.size();
}

bool FaceNameFits(const CString& face) {
    return GbkEncode(face).size() <= kMaxFaceBytes;
}

CString GetLogFontFaceName(const LOGFONTA& font) {
    // strnlen stops at the field's end if a stored name has no NUL.
    return GbkDecode(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
}
