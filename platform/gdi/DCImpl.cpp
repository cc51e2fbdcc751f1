/*
 * Converts logical to device units and prepares the cairo context for clipping and drawing. Paths
 * are built in device units under the base matrix, which carries them on to the target's own
 * units. One saved level stays open from constructor to destructor, and ApplyClip rewinds to it
 * before setting a new clip. CDrawScope saves a further level on top, so ApplyClip must not run
 * while a scope is open.
 */
#include "platform/gdi/DCImpl.h"

#include <cmath>

CDC::Impl::Impl(cairo_t* context, const DeviceInfo& info, bool memory)
    : cr(cairo_reference(context)), device(info), memoryPicture(memory) {
    cairo_get_matrix(cr, &base);
    // Device units are scaled first, then pass through the matrix the context came with: at 600
    // dpi on a target in points unitsX is 600 / 72, so device x 600 lands on 72.
    cairo_matrix_scale(&base, 1 / info.unitsX, 1 / info.unitsY);
    // One saved level holds what the context had before us (its own clip above all);
    // our clip region is applied on top of it.
    cairo_save(cr);
}

CDC::Impl::~Impl() {
    cairo_restore(cr);
    cairo_destroy(cr);
}

double CDC::Impl::ScaleX() const {
    if (state.mapMode == MM_TEXT)
        return 1.0;
    // A window of 1000 on a viewport of 500 gives 0.5; extents of opposite sign flip the axis.
    // ToLogicalX divides by the result, so neither extent may be zero.
    return double(state.viewportExt.cx) / state.windowExt.cx;
}

double CDC::Impl::ScaleY() const {
    if (state.mapMode == MM_TEXT)
        return 1.0;
    return double(state.viewportExt.cy) / state.windowExt.cy;
}

double CDC::Impl::ToDeviceX(double x) const {
    return (x - state.windowOrg.x) * ScaleX() + state.viewportOrg.x;
}
double CDC::Impl::ToDeviceY(double y) const {
    return (y - state.windowOrg.y) * ScaleY() + state.viewportOrg.y;
}
double CDC::Impl::ToLogicalX(double x) const {
    return (x - state.viewportOrg.x) / ScaleX() + state.windowOrg.x;
}
double CDC::Impl::ToLogicalY(double y) const {
    return (y - state.viewportOrg.y) / ScaleY() + state.windowOrg.y;
}

void CDC::Impl::ToDevice(const CRect& r, double& l, double& t, double& rr, double& b) const {
    // Rounding edges rather than widths makes neighbours meet: at scale 0.5 the spans 0..3 and
    // 3..6 become 0..2 and 2..3.
    l = std::round(ToDeviceX(r.left));
    rr = std::round(ToDeviceX(r.right));
    t = std::round(ToDeviceY(r.top));
    b = std::round(ToDeviceY(r.bottom));
    if (l > rr)
        std::swap(l, rr);
    if (t > b)
        std::swap(t, b);
}

namespace {

void EllipsePath(cairo_t* cr, double l, double t, double r, double b) {
    // An empty box would mean a scale of zero, which puts the cairo context into a lasting error
    // state.
    if (r <= l || b <= t)
        return;
    cairo_save(cr);
    cairo_translate(cr, (l + r) / 2, (t + b) / 2);
    cairo_scale(cr, (r - l) / 2, (b - t) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace

void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double w, double h) {
    // The corner size is a full ellipse width, capped at the box and halved to a radius: in a box
    // 100 wide, 20 gives 10 and 300 gives 50.
    w = std::min(std::fabs(w), r - l) / 2;
    h = std::min(std::fabs(h), b - t) / 2;
    if (w <= 0 || h <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    auto corner = [&](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, w, h);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(r - w, t + h, -M_PI / 2);
    corner(r - w, b - h, 0);
    corner(l + w, b - h, M_PI / 2);
    corner(l + w, t + h, M_PI);
    cairo_close_path(cr);
}

void ShapePath(cairo_t* cr, const CRgn::Shape& s) {
    const double l = s.box.left, t = s.box.top, r = s.box.right, b = s.box.bottom;
    switch (s.form) {
        case CRgn::Shape::Form::Rect:
            cairo_rectangle(cr, l, t, r - l, b - t);
            break;
        case CRgn::Shape::Form::Ellipse:
            EllipsePath(cr, l, t, r, b);
            break;
        case CRgn::Shape::Form::RoundRect:
            RoundRectPath(cr, l, t, r, b, s.corner.cx, s.corner.cy);
            break;
    }
}

void CDC::Impl::ApplyClip() {
    // A cairo clip can only shrink, so the old one is dropped by going back to the saved level.
    cairo_restore(cr);
    cairo_save(cr);
    if (!state.clip)
        return;
    cairo_set_matrix(cr, &base);
    cairo_new_path(cr);
    for (const CRgn::Shape& s : *state.clip)
        ShapePath(cr, s);
    // Winding makes overlapping shapes a union; even-odd would cut a hole where two overlap. An
    // empty list clips everything away, unlike an absent one.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Unsmoothed, cairo snaps a clip to its target's units: whole points on a document,
    // which would move a 600 dpi edge by up to four pixels. A document keeps it exact.
    cairo_set_antialias(cr, WritesDocument() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

bool CDC::Impl::WritesDocument() const {
    const cairo_surface_type_t type = cairo_surface_get_type(cairo_get_target(cr));
    return type == CAIRO_SURFACE_TYPE_PDF || type == CAIRO_SURFACE_TYPE_PS;
}

const TextFont& CDC::Impl::SelectedFont() {
    return text.Font(state.font.LogFont(), ScaleX(), ScaleY(), device.dpiY);
}

CDrawScope::CDrawScope(CDC::Impl& impl) : m_impl(impl) {
    // The pixels may have been changed directly since the last call, so cairo must drop what it
    // has cached of them.
    if (impl.memoryPicture)
        cairo_surface_mark_dirty(cairo_get_target(impl.cr));
    cairo_save(impl.cr);
    cairo_set_matrix(impl.cr, &impl.base);
    cairo_set_antialias(impl.cr, CAIRO_ANTIALIAS_NONE);
    cairo_new_path(impl.cr);
}

CDrawScope::~CDrawScope() {
    cairo_restore(m_impl.cr);
    if (m_impl.memoryPicture)
        cairo_surface_flush(cairo_get_target(m_impl.cr));
}
