/*
 * Converts element names between text and UTF-16 units and orders them without regard to case. The
 * constructor stores an upper-case copy beside the units, which operator< compares, while ToString
 * gives back the original spelling.
 */
#include "platform/storage/CfbName.h"

#include <locale.h>

#include <cwctype>

namespace {

// Upper case as Unicode's simple mappings give it, whatever locale the program runs in.
char16_t UpperUnit(char16_t unit) {
    static const locale_t kUnicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    // Half of a surrogate pair is no character by itself and has no case.
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return unit;
    // If the locale could not be made, the program's current one decides.
    const wint_t upper = kUnicode ? towupper_l(unit, kUnicode) : towupper(unit);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

std::u16string ToUtf16(const CString& text) {
    std::u16string units;
    for (wxUniChar c : text) {
        const std::uint32_t cp = c.GetValue();
        if (cp > 0xFFFF) {
            // U+1F600 becomes 0xD83D 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

}  // namespace

CCfbName::CCfbName(std::u16string units) : m_units(std::move(units)) {
    m_upper.reserve(m_units.size());
    for (char16_t u : m_units)
        m_upper.push_back(UpperUnit(u));
}

bool CCfbName::FromString(const CString& text, CCfbName& name) {
    std::u16string units = ToUtf16(text);
    // The limit counts units, not characters, so a character above U+FFFF uses two of the 31.
    if (units.empty() || units.size() > kMaxUnits)
        return false;
    for (char16_t u : units) {
        if (u == u'/' || u == u'\\' || u == u':' || u == u'!' || u == 0)
            return false;
    }
    name = CCfbName(std::move(units));
    return true;
}

CString CCfbName::ToString() const {
    CString text;
    for (std::size_t i = 0; i < m_units.size(); ++i) {
        const char16_t u = m_units[i];
        // An unpaired surrogate falls through and is kept as a single unit.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < m_units.size() && m_units[i + 1] >= 0xDC00 &&
            m_units[i + 1] <= 0xDFFF) {
            text += wxUniChar(0x10000 + ((u - 0xD800) << 10) + (m_units[i + 1] - 0xDC00));
            ++i;
        } else {
            text += wxUniChar(static_cast<unsigned>(u));
        }
    }
    return text;
}

bool CCfbName::operator<(const CCfbName& other) const {
    // Length decides first, so "b" sorts before "AA"; "Data" and "DATA" are equivalent.
    if (m_upper.size() != other.m_upper.size())
        return m_upper.size() < other.m_upper.size();
    return m_upper < other.m_upper;
}
