#pragma once
// What the print protocol tells the objects and the page code about the job they print in.

#include "platform/core/WinTypes.h"

class CPrintInfo {
public:
    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    BOOL m_bPreview = FALSE;  // the pages go to the print preview, not to a printer
    // Cleared by a page that ends the run: no further page is printed and the document
    // is given up.
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;  // the page being printed, from 1

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};
