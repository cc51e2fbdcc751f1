#include "platform/data/Variant.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/data/ComError.h"
#include "platform/data/NumberText.h"
#include "platform/data/OleDate.h"

namespace {

[[noreturn]] void Mismatch() {
    ThrowComError(DISP_E_TYPEMISMATCH, "Type mismatch.");
}

// The shortest text that reads back as the same value, the exponent in capitals.
template <typename Real>
CString RealText(Real value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157E+308.
    // No ending zero is written, so the length comes from result.ptr.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::replace(buffer, result.ptr, 'e', 'E');
    return CString::FromAscii(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// The Chinese (PRC) short date "yyyy/M/d" and time "H:mm:ss": a whole day shows no time and
// a time of day on day zero shows no date.
CString DateText(double date) {
    const DateParts p = OleDateToParts(date);
    const CString day = CString::Format("%04d/%d/%d", p.year, p.month, p.day);
    const CString time = CString::Format("%d:%02d:%02d", p.hour, p.minute, p.second);
    // Day zero is tested before midnight, so 0 gives "0:00:00" and not a date, and 0.5 gives
    // "12:00:00".
    if (p.year == 1899 && p.month == 12 && p.day == 30)
        return time;
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        return day;
    return day + " " + time;
}

}  // namespace

_variant_t _variant_t::Null() {
    _variant_t v;
    v.vt = VT_NULL;
    return v;
}

_variant_t _variant_t::Date(double oleDate) {
    _variant_t v;
    v.vt = VT_DATE;
    v.m_real = oleDate;
    return v;
}

_variant_t _variant_t::Missing() {
    _variant_t v;
    v.vt = VT_ERROR;
    return v;
}

CString _variant_t::ToString() const {
    switch (vt) {
        case VT_EMPTY:
            return CString();
        case VT_BSTR:
            return TextValue();
        case VT_I2:
        case VT_I4:
        case VT_I8:
        case VT_UI1:
            return CString::Format("%lld", m_int);
        case VT_BOOL:
            // VARIANT_TRUE as a number: the words come only with VARIANT_ALPHABOOL.
            return m_int ? "-1" : "0";
        case VT_R4:
            // Narrowed back to float first: 0.1f then reads "0.1", where its double would read
            // "0.10000000149011612".
            return RealText(static_cast<float>(m_real));
        case VT_R8:
            return RealText(m_real);
        case VT_DATE:
            return DateText(m_real);
        default:
            Mismatch();
    }
}

long long _variant_t::ToInt64() const {
    switch (vt) {
        case VT_EMPTY:
            return 0;
        case VT_I2:
        case VT_I4:
        case VT_I8:
        case VT_UI1:
        case VT_BOOL:
            return m_int;
        case VT_R4:
        case VT_R8:
        case VT_DATE:
            // OLE rounds half to even.
            if (!std::isfinite(m_real) || std::fabs(m_real) > 9.2e18)
                Mismatch();
            return static_cast<long long>(std::nearbyint(m_real));
        case VT_BSTR:
            // Whole numbers are tried first because a double holds only 53 bits: 9007199254740993
            // read as a real would end in 2.
            if (const auto whole = ParseWholeNumber(TextValue()))
                return *whole;
            // The bound lies just under 2^63, so the cast cannot overflow; a NaN fails the
            // comparison and ends in the mismatch.
            if (const auto real = ParseRealNumber(TextValue()); real && std::fabs(*real) < 9.2e18)
                return static_cast<long long>(std::nearbyint(*real));
            Mismatch();
        default:
            Mismatch();
    }
}

long _variant_t::ToLong() const {
    const long long v = ToInt64();
    // The range is that of 32 bits even where long is wider: 2147483648 raises.
    if (v < INT32_MIN || v > INT32_MAX)
        ThrowComError(DISP_E_TYPEMISMATCH, "Overflow.");
    return static_cast<long>(v);
}

double _variant_t::ToDouble() const {
    switch (vt) {
        case VT_EMPTY:
            return 0;
        case VT_I2:
        case VT_I4:
        case VT_I8:
        case VT_UI1:
        case VT_BOOL:
            return static_cast<double>(m_int);
        case VT_R4:
        case VT_R8:
        case VT_DATE:
            return m_real;
        case VT_BSTR:
            if (const auto real = ParseRealNumber(TextValue()))
                return *real;
            Mismatch();
        default:
            Mismatch();
    }
}

bool _variant_t::ToBool() const {
    if (vt == VT_BSTR) {
        const CString t = TextValue().Strip(wxString::both).Lower();
        if (t == "true" || t == "yes")
            return true;
        if (t == "false" || t == "no")
            return false;
    }
    // Other text counts as a number, so "0" is false and "-1" true; text that is no number raises.
    return ToDouble() != 0;
}

double _variant_t::ToDate() const {
    if (vt == VT_BSTR) {
        if (auto date = OleDateFromText(TextValue()))
            return *date;
        Mismatch();
    }
    return ToDouble();
}

const std::vector<BYTE>& _variant_t::Bytes() const {
    static const std::vector<BYTE> none;
    if (!IsBytes())
        Mismatch();
    return m_bytes ? *m_bytes : none;
}

// The tags must match before the values count, so a VT_I2 1 differs from a VT_I4 1. Two nulls are
// equal here, unlike in SQL.
bool _variant_t::operator==(const _variant_t& other) const {
    if (vt != other.vt)
        return false;
    switch (vt) {
        case VT_BSTR:
            return TextValue() == other.TextValue();
        case VT_R4:
        case VT_R8:
        case VT_DATE:
            return m_real == other.m_real;
        case VT_ARRAY | VT_UI1:
            return Bytes() == other.Bytes();
        default:
            return m_int == other.m_int;
    }
}

const CString& _variant_t::TextValue() const {
    static const CString empty;
    return m_text ? *m_text : empty;
}
