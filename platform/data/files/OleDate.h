#pragma once
// Calendar dates as OLE automation dates, the form Excel and Access keep them in.

#include <optional>
#include <string>

namespace filetable {

double OleDateFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" (a time alone lies on day 0).
std::optional<double> OleDateFromText(const std::string& text);

}  // namespace filetable
