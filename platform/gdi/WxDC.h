#pragma once
// A device context over a wxDC: window, memory, printer and preview contexts all draw
// through cairo on GTK, and this one draws into that cairo context.

#include <wx/dc.h>

#include "platform/gdi/DC.h"

class CWxDC : public CDC {
public:
    // The wxDC must outlive this context. Throws std::runtime_error for a wxDC that has
    // no cairo context underneath.
    explicit CWxDC(wxDC& dc);
};
