/*
 * Runs command line readers on a PDF and turns their text or picture output into values a test can
 * compare. Each function quotes its paths with ShellQuoted and goes through RunCommand, so a tool
 * that is missing or fails gives an empty result instead of an exception. ReadCode128OnPages
 * builds on PdfPageSizes for the page count, and InkBox measures what RenderPageGrey returns.
 */
#include "tests/support/PdfReading.h"

#include <algorithm>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 242.646 points come to 85.6 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

}  // namespace

// Inside single quotes the shell treats only the quote itself as special, so each one closes the
// string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string ShellQuoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<PdfPageSize> PdfPageSizes(const std::string& path) {
    std::vector<PdfPageSize> sizes;
    // Giving a page range makes pdfinfo print a size line for each page and not just for the
    // first; the large upper bound stands for the last page.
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
        // The numbers must parse and the fixed words must match, which drops the other lines:
        // "Page 1 rot: 0" runs out of words before the height is read.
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
        // The count is tested before the next word is read, so reading stops at the ninth word,
        // the encoding. A shorter line is left out of the result.
        for (std::string field; fields.size() < 9 && words >> field;)
            fields.push_back(field);
        if (fields.size() == 9)
            encodings.push_back(fields[8]);
    }
    return encodings;
}

std::optional<GreyPage> RenderPageGrey(const std::string& path, int page, int dpi) {
    const std::string number = std::to_string(page);
    // With no output name pdftoppm writes the picture to standard output. Smoothing is off because
    // it would spread edges into neighbouring pixels and widen what InkBox finds.
    const std::optional<std::string> pgm =
        RunCommand("pdftoppm -gray -aa no -aaVector no -r " + std::to_string(dpi) + " -f " +
                   number + " -l " + number + " " + ShellQuoted(path));
    if (!pgm)
        return std::nullopt;
    // "P5\n<width> <height>\n255\n" and the rows.
    std::istringstream head(*pgm);
    std::string magic;
    GreyPage grey;
    int maximum = 0;
    if (!(head >> magic >> grey.width >> grey.height >> maximum) || magic != "P5" || maximum != 255)
        return std::nullopt;
    // Exactly one whitespace byte follows the maximum, and pixel bytes may look like whitespace
    // too, so it is stepped over by count. For "P5\n4 2\n255\n" the read position is 10 and the
    // pixels start at 11.
    const std::size_t start = static_cast<std::size_t>(head.tellg()) + 1;
    const std::size_t size = static_cast<std::size_t>(grey.width) * grey.height;
    // A picture cut short is refused here, before the copy below could run past its end.
    if (pgm->size() < start + size)
        return std::nullopt;
    grey.pixels.assign(pgm->begin() + static_cast<std::ptrdiff_t>(start),
                       pgm->begin() + static_cast<std::ptrdiff_t>(start + size));
    return grey;
}

CRect InkBox(const GreyPage& page, const CRect& area) {
    CRect ink;
    // The area is clipped to the page because At checks no bounds; an area wholly outside leaves
    // the loops nothing to visit.
    const int left = std::max(0, static_cast<int>(area.left));
    const int top = std::max(0, static_cast<int>(area.top));
    const int right = std::min(page.width, static_cast<int>(area.right));
    const int bottom = std::min(page.height, static_cast<int>(area.bottom));
    bool found = false;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (page.At(x, y) == 255)
                continue;
            // The first inked pixel sets the whole box. Growing from the empty rectangle at 0,0
            // would pin left and top to zero. Pixels at 3,2 and 5,4 give the box 3,2,6,5.
            if (!found)
                ink = CRect(x, y, x + 1, y + 1);
            ink.left = std::min<LONG>(ink.left, x);
            ink.top = std::min<LONG>(ink.top, y);
            ink.right = std::max<LONG>(ink.right, x + 1);
            ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            found = true;
        }
    return ink;
}

std::vector<std::string> ReadCode128OnPages(const std::string& path, const std::string& folder,
                                            int dpi) {
    // One slot for each page, empty from the start, so a page without a readable code keeps its
    // place and texts[i] always belongs to page i + 1.
    std::vector<std::string> texts(PdfPageSizes(path).size());
    const std::string prefix = folder + "/page";
    if (texts.empty() || !RunCommand("pdftoppm -png -r " + std::to_string(dpi) + " " +
                                     ShellQuoted(path) + " " + ShellQuoted(prefix)))
        return texts;
    // pdftoppm numbers the files with as many digits as the last page needs.
    const int digits = static_cast<int>(std::to_string(texts.size()).size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string number = std::to_string(i + 1);
        // Pads to the width of the page count: of 12 pages the third is page-03.png, of 9 it is
        // page-3.png.
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
        // Without -noscale, ZXingReader 1.4 stops on an assertion when its scaled passes
        // find the same code again.
        const std::optional<std::string> read = RunCommand(
            "ZXingReader -noscale -format Code128 " + ShellQuoted(prefix + "-" + number + ".png"));
        // Text:       "12345"
        const std::size_t at = read ? read->find("Text:") : std::string::npos;
        // Covers both a reader that failed and output without a text line.
        if (at == std::string::npos)
            continue;
        const std::size_t open = read->find('"', at);
        // If no opening quote was found, open + 1 wraps round to 0 and this search may succeed, so
        // the test below has to check open as well as close.
        const std::size_t close = read->find('"', open + 1);
        if (open != std::string::npos && close != std::string::npos)
            texts[i] = read->substr(open + 1, close - open - 1);
    }
    return texts;
}
