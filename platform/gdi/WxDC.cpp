#include "platform/gdi/WxDC.h"

#include <wx/dcprint.h>
#include <wx/graphics.h>

#include <stdexcept>

#include "platform/gdi/DCImpl.h"

namespace {

// The cairo context under a wxDC, in device pixels: window, memory and preview contexts
// draw through a graphics context, and the GTK printer context is scaled to the printer's
// resolution by wx itself.
cairo_t* CairoOf(wxDC& dc) {
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        if (auto* cr = static_cast<cairo_t*>(gc->GetNativeContext()))
            return cr;
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    if (!cr)
        throw std::runtime_error("the wxDC has no cairo context");
    return cr;
}

std::unique_ptr<CDC::Impl> ImplFor(wxDC& dc) {
    const wxSize size = dc.GetSize();
    const wxSize ppi = dc.GetPPI();
    const DeviceInfo device{size.x, size.y, ppi.x, ppi.y};
    return std::make_unique<CDC::Impl>(CairoOf(dc), device, false);
}

std::unique_ptr<CDC::Impl> ImplFor(wxDC& dc, const wxPrintout& printout) {
    int width = 0, height = 0, dpiX = 0, dpiY = 0;
    printout.GetPageSizePixels(&width, &height);
    printout.GetPPIPrinter(&dpiX, &dpiY);
    const DeviceInfo device{width, height, dpiX, dpiY};
    return std::make_unique<CDC::Impl>(CairoOf(dc), device, false);
}

}  // namespace

CWxDC::CWxDC(wxDC& dc, const wxPrintout& printout) : CDC(ImplFor(dc, printout)) {
    m_bPrinting = TRUE;
}

CWxDC::CWxDC(wxDC& dc) : CDC(ImplFor(dc)) {
    m_bPrinting = dc.IsKindOf(wxCLASSINFO(wxPrinterDC));
}
