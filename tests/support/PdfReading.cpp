#include "tests/support/PdfReading.h"

#include <sstream>

#include "tests/support/TestSupport.h"

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

}  // namespace

std::string ShellQuoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<PdfPageSize> PdfPageSizes(const std::string& path) {
    std::vector<PdfPageSize> sizes;
    const std::optional<std::string> info =
        RunCommand("pdfinfo -f 1 -l 1000000 " + ShellQuoted(path));
    if (!info)
        return sizes;
    // "Page    12 size: 242.646 x 153.071 pts"
    std::istringstream lines(*info);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string page, number, size, x, unit;
        double width = 0, height = 0;
        if (words >> page >> number >> size >> width >> x >> height >> unit && page == "Page" &&
            size == "size:" && x == "x")
            sizes.push_back({width * kMmPerPoint, height * kMmPerPoint});
    }
    return sizes;
}

std::vector<std::string> PdfImageEncodings(const std::string& path) {
    std::vector<std::string> encodings;
    const std::optional<std::string> list = RunCommand("pdfimages -list " + ShellQuoted(path));
    if (!list)
        return encodings;
    // page num type width height color comp bpc enc ...; two heading lines first.
    std::istringstream lines(*list);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string field; fields.size() < 9 && words >> field;)
            fields.push_back(field);
        if (fields.size() == 9)
            encodings.push_back(fields[8]);
    }
    return encodings;
}
