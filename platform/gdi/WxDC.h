#pragma once
// A device context over a wxDC: window, memory, printer and preview contexts all draw
// through cairo on GTK, and this one draws into that cairo context.

#include <wx/dc.h>
#include <wx/print.h>

#include "platform/gdi/DC.h"

class CWxDC : public CDC {
public:
    // The wxDC must outlive this context. Throws std::runtime_error for a wxDC that has
    // no cairo context underneath.
    explicit CWxDC(wxDC& dc);
    // A page of a printout, on paper or in the preview: a printer context whose device
    // units are the printer's pixels. The preview's own scaling (the wxDC's user scale)
    // lies underneath, so the page looks the same at every zoom.
    CWxDC(wxDC& dc, const wxPrintout& printout);
};
