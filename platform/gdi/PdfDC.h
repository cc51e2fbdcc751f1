#pragma once
// A printer context that prints into a PDF file: pages of an exact size in millimetres,
// device units of the given resolution, fonts embedded.

#include <cstdio>

#include "platform/gdi/DC.h"

class CPdfDC : public CDC {
public:
    CPdfDC(const CString& path, double widthMm, double heightMm, int dpi);
    ~CPdfDC() override;

    BOOL IsOk() const;
    // Ends the page; drawing after it goes on a new page.
    void EndPage();
    // Writes the file out; FALSE when it could not be written.
    BOOL Close();

private:
    CPdfDC(std::FILE* file, double widthMm, double heightMm, int dpi);

    std::FILE* m_pFile;  // null once closed, or when the file could not be made
};
