/*
 * Converts calendar dates and times to OLE day numbers by counting days from 1970 and shifting
 * them to the OLE epoch. OleDateFromText checks the ranges of the fields before it hands them to
 * OleDateFromCivil.
 */
#include "platform/data/files/OleDate.h"

#include <cstdio>

namespace filetable {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, which puts the leap day last. 1970-01-01 becomes year 1969
    // with era 4, yoe 369, doy 306 and doe 135080, which gives 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr long kOleEpochFromUnix = -25569;  // 1899-12-30

bool InRange(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

double OleDateFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const long days = DaysFromCivil(year, month, day) - kOleEpochFromUnix;
    return static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

std::optional<double> OleDateFromText(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The final %c catches trailing characters: one more field is then counted and the text is
    // refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) ==
            6 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) == 3) {
        if (!InRange(mo, 1, 12) || !InRange(d, 1, 31) || !InRange(h, 0, 23) ||
            !InRange(mi, 0, 59) || !InRange(s, 0, 59))
            return std::nullopt;
        return OleDateFromCivil(y, mo, d, h, mi, s);
    }
    if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &mi, &s, &tail) == 3 && InRange(h, 0, 23) &&
        InRange(mi, 0, 59) && InRange(s, 0, 59))
        return (h * 3600 + mi * 60 + s) / 86400.0;
    return std::nullopt;
}

}  // namespace filetable
