/*
 * Converts between OLE dates (a double counting days from 1899-12-30, the time as its fraction),
 * calendar fields and text. The conversions meet in DateParts: text is parsed into it, checked by
 * ValidParts and made a number by OleDateFromParts, while OleDateToText gets its fields from
 * OleDateToParts. OleDateFromParts does no checking of its own, so its callers must pass real
 * dates. Times are kept to whole seconds.
 */
#include "platform/data/OleDate.h"

#include <cmath>
#include <ctime>

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day falls at the end: January 2000 counts as part of
    // 1999.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // gives era -1 and year 399 of it.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: the 153 formula gives 0, 31 and 61 for the first of March, April and
    // May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// The inverse of DaysFromCivil; ValidParts depends on the two agreeing for every real date.
void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long>(yoe) + era * 400 + (m <= 2));
}

constexpr long kOleEpochFromUnix = -25569;  // 1899-12-30 in days from 1970-01-01

bool ValidParts(const DateParts& p) {
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59)
        return false;
    // The day must exist in its month: round trip through the day count.
    int y, m, d;
    // 2023-02-30 comes back as 2023-03-02 and is refused.
    CivilFromDays(
        DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)), y, m,
        d);
    return y == p.year && m == p.month && d == p.day;
}

}  // namespace

double OleDateFromParts(const DateParts& p) {
    // Subtracting the negative epoch adds 25569, so 1970-01-01 becomes 25569.
    const double days = static_cast<double>(
        DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) -
        kOleEpochFromUnix);
    // 1899-12-29 06:00 is day -1 with fraction 0.25, giving -1.25 and not -0.75.
    const double fraction = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
    // OLE counts negative dates with the time going forwards from the day.
    return days >= 0 ? days + fraction : days - fraction;
}

double OleDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return OleDateFromParts({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec});
}

DateParts OleDateToParts(double date) {
    double whole = std::trunc(date);
    double fraction = std::fabs(date - whole);
    // Rounds to the nearest second, because most times have no exact binary fraction and
    // truncating could lose a second.
    long seconds = std::lround(fraction * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += date >= 0 ? 1 : -1;
    }
    DateParts p;
    CivilFromDays(static_cast<long>(whole) + kOleEpochFromUnix, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

namespace {

// Reads up to max digits at i into value; false when there is none.
bool Digits(const char* text, std::size_t size, std::size_t& i, int max, int& value) {
    const std::size_t start = i;
    value = 0;
    while (i < size && i - start < static_cast<std::size_t>(max) && text[i] >= '0' &&
           text[i] <= '9')
        value = value * 10 + (text[i++] - '0');
    return i > start;
}

// Reads "H:MM[:SS]" at i, with what may follow it.
bool ReadTime(const char* text, std::size_t size, std::size_t& i, DateParts& p) {
    if (!Digits(text, size, i, 2, p.hour) || i >= size || text[i++] != ':' ||
        !Digits(text, size, i, 2, p.minute))
        return false;
    if (i < size && text[i] == ':') {
        ++i;
        if (!Digits(text, size, i, 2, p.second))
            return false;
    }
    // Fractions of a second and a zone suffix carry nothing OLE dates keep.
    return i == size || text[i] == '.' || text[i] == '+' || text[i] == 'Z';
}

// Takes "2024-02-29", "2024/02/29" or "20240229". The year needs four digits and both separators
// must match; whether the day exists is left to ValidParts.
bool ReadDay(const char* text, std::size_t size, std::size_t& i, DateParts& p) {
    const std::size_t start = i;
    if (!Digits(text, size, i, 4, p.year) || i - start != 4)
        return false;
    if (i < size && (text[i] == '-' || text[i] == '/')) {
        const char separator = text[i++];
        return Digits(text, size, i, 2, p.month) && i < size && text[i++] == separator &&
               Digits(text, size, i, 2, p.day);
    }
    return Digits(text, size, i, 2, p.month) && Digits(text, size, i, 2, p.day);
}

}  // namespace

std::optional<double> OleDateFromText(const char* text, std::size_t size) {
    std::size_t i = 0;
    while (i < size && text[i] == ' ')
        ++i;
    while (size > i && text[size - 1] == ' ')
        --size;
    DateParts p;
    // A colon after one or two characters, as in "9:30" or "09:30", marks a time without a day; p
    // then keeps the day DateParts starts with.
    const bool timeOnly =
        (i + 1 < size && text[i + 1] == ':') || (i + 2 < size && text[i + 2] == ':');
    if (timeOnly) {
        if (!ReadTime(text, size, i, p))
            return std::nullopt;
    } else {
        if (!ReadDay(text, size, i, p))
            return std::nullopt;
        // A day alone is enough; a time must follow a space or a T.
        if (i < size) {
            if (text[i] != ' ' && text[i] != 'T')
                return std::nullopt;
            ++i;
            if (!ReadTime(text, size, i, p))
                return std::nullopt;
        }
    }
    if (!ValidParts(p))
        return std::nullopt;
    return OleDateFromParts(p);
}

std::optional<double> OleDateFromText(const CString& text) {
    // The named string keeps the UTF-8 bytes alive while they are parsed.
    const std::string utf8 = text.utf8_string();
    return OleDateFromText(utf8.data(), utf8.size());
}

CString OleDateToText(double date) {
    const DateParts p = OleDateToParts(date);
    // Midnight is written as a day alone: 25569 gives "1970-01-01", 25569.5 gives "1970-01-01
    // 12:00:00". OleDateFromText reads both forms back.
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        return CString::Format("%04d-%02d-%02d", p.year, p.month, p.day);
    return CString::Format("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                           p.minute, p.second);
}
