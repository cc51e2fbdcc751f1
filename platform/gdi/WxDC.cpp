#include "platform/gdi/WxDC.h"

#include <wx/dcprint.h>
#include <wx/graphics.h>

#include <stdexcept>

#include "platform/gdi/DCImpl.h"

namespace {

constexpr double kPointsPerInch = 72.0;

// The cairo context under a wxDC. Window, memory and preview contexts draw through a
// graphics context in device pixels; the GTK printer context keeps its own cairo context
// in points, so its device units come from the printer's resolution.
cairo_t* CairoOf(wxDC& dc, DeviceInfo& device) {
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        if (auto* cr = static_cast<cairo_t*>(gc->GetNativeContext()))
            return cr;
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    if (!cr)
        throw std::runtime_error("the wxDC has no cairo context");
    const wxSize ppi = dc.GetPPI();
    if (ppi.x > 0 && ppi.y > 0) {
        device.unitsX = ppi.x / kPointsPerInch;
        device.unitsY = ppi.y / kPointsPerInch;
    }
    return cr;
}

std::unique_ptr<CDC::Impl> ImplFor(wxDC& dc) {
    const wxSize size = dc.GetSize();
    const wxSize ppi = dc.GetPPI();
    DeviceInfo device{size.x, size.y, ppi.x, ppi.y};
    cairo_t* cr = CairoOf(dc, device);
    return std::make_unique<CDC::Impl>(cr, device, false);
}

std::unique_ptr<CDC::Impl> ImplFor(wxDC& dc, const wxPrintout& printout) {
    int width = 0, height = 0, dpiX = 0, dpiY = 0;
    printout.GetPageSizePixels(&width, &height);
    printout.GetPPIPrinter(&dpiX, &dpiY);
    DeviceInfo device{width, height, dpiX, dpiY};
    cairo_t* cr = CairoOf(dc, device);
    return std::make_unique<CDC::Impl>(cr, device, false);
}

}  // namespace

CWxDC::CWxDC(wxDC& dc, const wxPrintout& printout) : CDC(ImplFor(dc, printout)) {
    m_bPrinting = TRUE;
}

CWxDC::CWxDC(wxDC& dc) : CDC(ImplFor(dc)) {
    m_bPrinting = dc.IsKindOf(wxCLASSINFO(wxPrinterDC));
}
