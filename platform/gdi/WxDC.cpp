#include "platform/gdi/WxDC.h"

#include <wx/dcprint.h>
#include <wx/graphics.h>

#include <stdexcept>

#include "platform/gdi/DCImpl.h"

namespace {

std::unique_ptr<CDC::Impl> ImplFor(wxDC& dc) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        throw std::runtime_error("the wxDC has no cairo context");
    const wxSize size = dc.GetSize();
    const wxSize ppi = dc.GetPPI();
    return std::make_unique<CDC::Impl>(cr, DeviceInfo{size.x, size.y, ppi.x, ppi.y}, false);
}

}  // namespace

CWxDC::CWxDC(wxDC& dc) : CDC(ImplFor(dc)) {
    m_bPrinting = dc.IsKindOf(wxCLASSINFO(wxPrinterDC));
}
