#pragma once
// What poppler's tools read out of a PDF file: its pages' sizes, its pictures' encodings,
// its pages rendered, and the Code 128 that zxing-cpp's reader finds on them. Independent
// readers, so that the tests do not trust our own writer.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Rect.h"

struct PdfPageSize {
    double widthMm = 0;
    double heightMm = 0;
};

// Every page's size from pdfinfo; empty when the file does not read as a PDF.
std::vector<PdfPageSize> PdfPageSizes(const std::string& path);
// The encoding pdfimages lists for each picture ("jpeg", "image", "flate", ...), in order.
std::vector<std::string> PdfImageEncodings(const std::string& path);
// A page rendered in grey, rows top-down, one byte a pixel, 255 white.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    unsigned char At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Page (from 1) rendered at the resolution without smoothing; nullopt when it cannot be.
std::optional<GreyPage> RenderPageGrey(const std::string& path, int page, int dpi);
// The smallest rectangle (right and bottom exclusive) that holds every pixel of area not
// white; empty when there is none.
CRect InkBox(const GreyPage& page, const CRect& area);
// The text of the Code 128 on each page, rendered at the resolution into folder; empty for
// a page where none is read.
std::vector<std::string> ReadCode128OnPages(const std::string& path, const std::string& folder,
                                            int dpi);

// The path in single quotes for the shell.
std::string ShellQuoted(const std::string& path);
