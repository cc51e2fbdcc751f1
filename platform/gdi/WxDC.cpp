#include "platform/gdi/WxDC.h"

#include <wx/dcprint.h>
#include <wx/graphics.h>

#include <stdexcept>

#include "platform/gdi/DCImpl.h"

namespace {

cairo_t* CairoOf(wxDC& dc) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        throw std::runtime_error("the wxDC has no cairo context");
    return cr;
}

std::unique_ptr<CDC::Impl> ImplFor(wxDC& dc) {
    const wxSize size = dc.GetSize();
    const wxSize ppi = dc.GetPPI();
    return std::make_unique<CDC::Impl>(CairoOf(dc), DeviceInfo{size.x, size.y, ppi.x, ppi.y},
                                       false);
}

std::unique_ptr<CDC::Impl> ImplFor(wxDC& dc, const wxPrintout& printout) {
    int width = 0, height = 0, dpiX = 0, dpiY = 0;
    printout.GetPageSizePixels(&width, &height);
    printout.GetPPIPrinter(&dpiX, &dpiY);
    return std::make_unique<CDC::Impl>(CairoOf(dc), DeviceInfo{width, height, dpiX, dpiY}, false);
}

}  // namespace

CWxDC::CWxDC(wxDC& dc, const wxPrintout& printout) : CDC(ImplFor(dc, printout)) {
    m_bPrinting = TRUE;
}

CWxDC::CWxDC(wxDC& dc) : CDC(ImplFor(dc)) {
    m_bPrinting = dc.IsKindOf(wxCLASSINFO(wxPrinterDC));
}
