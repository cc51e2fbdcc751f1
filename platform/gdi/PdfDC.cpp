#include "platform/gdi/PdfDC.h"

#include <cairo-pdf.h>

#include <cmath>

#include "platform/gdi/DCImpl.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMmPerInch = 25.4;

std::unique_ptr<CDC::Impl> ImplFor(const CString& path, double widthMm, double heightMm, int dpi) {
    cairo_surface_t* surface =
        cairo_pdf_surface_create(path.utf8_str(), widthMm / kMmPerInch * kPointsPerInch,
                                 heightMm / kMmPerInch * kPointsPerInch);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);
    // The surface is in points; drawing is in device pixels of the asked resolution.
    const DeviceInfo device{static_cast<int>(std::lround(widthMm / kMmPerInch * dpi)),
                            static_cast<int>(std::lround(heightMm / kMmPerInch * dpi)),
                            dpi,
                            dpi,
                            dpi / kPointsPerInch,
                            dpi / kPointsPerInch};
    auto impl = std::make_unique<CDC::Impl>(cr, device, false);
    cairo_destroy(cr);
    return impl;
}

}  // namespace

CPdfDC::CPdfDC(const CString& path, double widthMm, double heightMm, int dpi)
    : CDC(ImplFor(path, widthMm, heightMm, dpi)) {
    m_bPrinting = TRUE;
}

CPdfDC::~CPdfDC() {
    Close();
}

BOOL CPdfDC::IsOk() const {
    return cairo_surface_status(cairo_get_target(State().cr)) == CAIRO_STATUS_SUCCESS;
}

void CPdfDC::EndPage() {
    cairo_show_page(State().cr);
}

BOOL CPdfDC::Close() {
    cairo_surface_t* surface = cairo_get_target(State().cr);
    cairo_surface_finish(surface);
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}
