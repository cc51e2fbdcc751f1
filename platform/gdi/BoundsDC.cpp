/*
 * Measures drawing by sending it to an unbounded cairo recording surface and asking for the ink
 * extents.
 */
#include "platform/gdi/BoundsDC.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/DCImpl.h"

namespace {

cairo_t* NewRecording() {
    // Unbounded, so ink outside the device counts too.
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);
    return cr;
}

std::unique_ptr<CDC::Impl> ImplFor(int width, int height, int dpi) {
    cairo_t* cr = NewRecording();
    auto impl = std::make_unique<CDC::Impl>(cr, DeviceInfo{width, height, dpi, dpi}, false);
    // The Impl goes on using the context through its own reference, so the one made here is
    // released.
    cairo_destroy(cr);
    return impl;
}

}  // namespace

CBoundsDC::CBoundsDC(int width, int height, int dpi) : CDC(ImplFor(width, height, dpi)) {}

void CBoundsDC::Restart() {
    Impl& impl = State();
    // Closes the save kept open on the live context; the new context gets a matching one below.
    cairo_restore(impl.cr);
    cairo_destroy(impl.cr);
    impl.cr = NewRecording();
    cairo_save(impl.cr);
    impl.state = Impl::State();
    impl.saved.clear();
}

CRect CBoundsDC::GetInkBounds() const {
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(cairo_get_target(State().cr), &x, &y, &w, &h);
    if (w <= 0 || h <= 0)
        return CRect();
    // Clamping comes before the cast, since a double outside LONG's range has no defined
    // conversion. Ink from 1.2 to 4.7 becomes 1 to 5.
    const auto edge = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
    return CRect(edge(std::floor(x)), edge(std::floor(y)), edge(std::ceil(x + w)),
                 edge(std::ceil(y + h)));
}
