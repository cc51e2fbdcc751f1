/*
 * Draws pages into a PDF through a cairo surface whose output passes through a stdio file owned by
 * the context. The public constructor opens the file and hands it to the private one, which builds
 * the cairo state over it. EndPage closes off a page, and Close finishes the surface before the
 * file, so that failures of either show in its result.
 */
#include "platform/gdi/PdfDC.h"

#include <cairo-pdf.h>

#include <cmath>
#include <cstdio>

#include "platform/gdi/DCImpl.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMmPerInch = 25.4;

// cairo's own file output does not report a write that fails when the file is closed
// (a full disk): the file is written here, and closed by Close.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    // A file that could not be opened arrives here as null and turns into a write error on the
    // surface.
    auto* file = static_cast<std::FILE*>(closure);
    return file && std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS
                                                                : CAIRO_STATUS_WRITE_ERROR;
}

std::unique_ptr<CDC::Impl> ImplFor(std::FILE* file, double widthMm, double heightMm, int dpi) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        WriteToFile, file, widthMm / kMmPerInch * kPointsPerInch,
        heightMm / kMmPerInch * kPointsPerInch);
    cairo_t* cr = cairo_create(surface);
    // The context holds its own reference to the surface, so this one can go.
    cairo_surface_destroy(surface);
    // The surface is in points; drawing is in device pixels of the asked resolution.
    const DeviceInfo device{static_cast<int>(std::lround(widthMm / kMmPerInch * dpi)),
                            static_cast<int>(std::lround(heightMm / kMmPerInch * dpi)),
                            dpi,
                            dpi,
                            dpi / kPointsPerInch,
                            dpi / kPointsPerInch};
    // For a page 210 mm wide at 300 dpi the surface is 595.28 points wide, the device 2480 pixels,
    // and the scale 300 / 72, about 4.17 pixels a point.
    auto impl = std::make_unique<CDC::Impl>(cr, device, false);
    cairo_destroy(cr);
    return impl;
}

}  // namespace

CPdfDC::CPdfDC(const CString& path, double widthMm, double heightMm, int dpi)
    : CPdfDC(std::fopen(path.utf8_str(), "wb"), widthMm, heightMm, dpi) {}

CPdfDC::CPdfDC(std::FILE* file, double widthMm, double heightMm, int dpi)
    : CDC(ImplFor(file, widthMm, heightMm, dpi)), m_pFile(file) {
    m_bPrinting = TRUE;
}

CPdfDC::~CPdfDC() {
    // Runs before the base class lets go of the cairo context that Close needs; after an explicit
    // Close it does no more harm than a second finish, which cairo ignores.
    Close();
}

BOOL CPdfDC::IsOk() const {
    return m_pFile && cairo_surface_status(cairo_get_target(State().cr)) == CAIRO_STATUS_SUCCESS;
}

void CPdfDC::EndPage() {
    cairo_show_page(State().cr);
}

BOOL CPdfDC::Close() {
    cairo_surface_t* surface = cairo_get_target(State().cr);
    // Finishing sends the rest of the PDF through WriteToFile, so it must come before fclose.
    cairo_surface_finish(surface);
    if (!m_pFile)
        return FALSE;
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    const bool closed = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    return written && closed;
}
