#pragma once
// What poppler's tools read out of a PDF file: its pages' sizes and its pictures'
// encodings. An independent reader, so that the tests do not trust our own writer.

#include <string>
#include <vector>

struct PdfPageSize {
    double widthMm = 0;
    double heightMm = 0;
};

// Every page's size from pdfinfo; empty when the file does not read as a PDF.
std::vector<PdfPageSize> PdfPageSizes(const std::string& path);
// The encoding pdfimages lists for each picture ("jpeg", "image", "flate", ...), in order.
std::vector<std::string> PdfImageEncodings(const std::string& path);
// The path in single quotes for the shell.
std::string ShellQuoted(const std::string& path);
