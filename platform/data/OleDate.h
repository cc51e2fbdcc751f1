#pragma once
// OLE automation dates: days since 1899-12-30 with the time of day as the fraction.

#include <optional>

#include "platform/core/CString.h"

struct DateParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

double OleDateFromParts(const DateParts& parts);
// This computer's local time, to the second.
double OleDateNow();
DateParts OleDateToParts(double date);

// Reads "YYYY-MM-DD", "YYYY/MM/DD" or "YYYYMMDD" (month and day of one or two digits with
// a separator), each optionally followed by " HH:MM[:SS]" (or "T" between), as the engines
// store dates in text, or a time of day "H:MM[:SS]" alone, as dates show it.
std::optional<double> OleDateFromText(const CString& text);
std::optional<double> OleDateFromText(const char* utf8, std::size_t size);

// "YYYY-MM-DD HH:MM:SS", without the time when it is midnight.
CString OleDateToText(double date);
