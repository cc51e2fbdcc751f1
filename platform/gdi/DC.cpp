/*
 * Turns GDI-style calls in logical units into cairo drawing in device pixels. The setters and
 * selections only change the state held in the Impl; the drawing methods read it when called, map
 * their coordinates, open a CDrawScope and paint. SaveDC and RestoreDC copy that state as a whole.
 * Cairo's clip is separate from it, so ApplyClip has to follow whenever the stored clip changes.
 */
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/DCImpl.h"
#include "platform/gdi/JpegCodec.h"
#include "platform/gdi/TextLines.h"

namespace {

void SetColour(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Cosmetic dash patterns in device pixels, as GDI draws them.
struct DashPattern {
    int style;
    // Lengths alternate dash and gap for a pen one pixel wide; SetPen multiplies them by the real
    // width. Only the first count entries are used.
    double lengths[6];
    int count;
};
constexpr DashPattern kDashes[] = {
    {PS_DASH, {18, 6}, 2},
    {PS_DOT, {3, 3}, 2},
    {PS_DASHDOT, {9, 6, 3, 6}, 4},
    {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}, 6},
};

}  // namespace

CDC::CDC(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
CDC::~CDC() = default;

void CDC::ResetImpl(std::unique_ptr<Impl> impl) {
    // Swaps device, state and saved states together. The replaced pens, brushes and fonts live in
    // the CDC itself, so pointers handed out earlier stay valid.
    m_impl = std::move(impl);
}

int CDC::GetDeviceCaps(int index) const {
    const DeviceInfo& d = m_impl->device;
    switch (index) {
        case HORZRES:
            return d.width;
        case VERTRES:
            return d.height;
        case LOGPIXELSX:
            return d.dpiX;
        case LOGPIXELSY:
            return d.dpiY;
        case HORZSIZE:
            // Pixels to millimetres through the resolution: 960 pixels at 96 dpi are 10 inches, so
            // 254.
            return static_cast<int>(std::lround(d.width * 25.4 / d.dpiX));
        case VERTSIZE:
            return static_cast<int>(std::lround(d.height * 25.4 / d.dpiY));
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        default:
            return 0;
    }
}

// --- Mapping ---------------------------------------------------------------------

int CDC::SetMapMode(int mode) {
    // Other mapping modes are refused with 0 and change nothing.
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC)
        return 0;
    Impl::State& s = m_impl->state;
    const int old = s.mapMode;
    s.mapMode = mode;
    // MM_TEXT is one unit to one pixel, so both extents go back to 1. The origins are kept.
    if (mode == MM_TEXT)
        s.windowExt = s.viewportExt = CSize(1, 1);
    return old;
}

int CDC::GetMapMode() const {
    return m_impl->state.mapMode;
}

CSize CDC::SetWindowExt(int cx, int cy) {
    Impl::State& s = m_impl->state;
    const CSize old = s.windowExt;
    // Extents count only in MM_ANISOTROPIC, and a zero would leave the scale undefined. A refused
    // call also returns the current extent, so the result doesn't show whether the change was
    // made.
    if (s.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0)
        s.windowExt = CSize(cx, cy);
    return old;
}

CSize CDC::GetWindowExt() const {
    return m_impl->state.windowExt;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    Impl::State& s = m_impl->state;
    const CSize old = s.viewportExt;
    if (s.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0)
        s.viewportExt = CSize(cx, cy);
    return old;
}

CSize CDC::GetViewportExt() const {
    return m_impl->state.viewportExt;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    const CPoint old = m_impl->state.windowOrg;
    m_impl->state.windowOrg = CPoint(x, y);
    return old;
}

CPoint CDC::GetWindowOrg() const {
    return m_impl->state.windowOrg;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const CPoint old = m_impl->state.viewportOrg;
    m_impl->state.viewportOrg = CPoint(x, y);
    return old;
}

CPoint CDC::GetViewportOrg() const {
    return m_impl->state.viewportOrg;
}

void CDC::LPtoDP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
        points[i] = CPoint(static_cast<LONG>(std::lround(m_impl->ToDeviceX(points[i].x))),
                           static_cast<LONG>(std::lround(m_impl->ToDeviceY(points[i].y))));
    }
}

void CDC::LPtoDP(CRect* rect) const {
    // Just two corners are mapped. When an axis is flipped they come out in reverse order, and the
    // rectangle isn't normalized here.
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    LPtoDP(corners, 2);
    *rect = CRect(corners[0], corners[1]);
}

void CDC::DPtoLP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        points[i] = CPoint(static_cast<LONG>(std::lround(m_impl->ToLogicalX(points[i].x))),
                           static_cast<LONG>(std::lround(m_impl->ToLogicalY(points[i].y))));
    }
}

void CDC::DPtoLP(CRect* rect) const {
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    DPtoLP(corners, 2);
    *rect = CRect(corners[0], corners[1]);
}

// --- Selection and attributes -------------------------------------------------------

namespace {

// The object a selection replaced, kept for the caller to select back. Equal objects share
// one copy, so a context that selects the same few objects over and over, as a print run
// of thousands of cards does, keeps no more copies than it has seen different objects.
template <class Object>
Object* KeepReplaced(std::deque<Object>& kept, const Object& replaced) {
    for (Object& object : kept) {
        if (object == replaced)
            return &object;
    }
    // A deque's push_back leaves existing elements where they are, so pointers returned by earlier
    // selections stay good; a vector would move them.
    kept.push_back(replaced);
    return &kept.back();
}

}  // namespace

CPen* CDC::SelectObject(CPen* pen) {
    if (!pen)
        return nullptr;
    // The old pen is kept before it is overwritten. The argument may itself be a kept copy handed
    // back by the caller, which is fine because adding to the deque doesn't move it.
    CPen* old = KeepReplaced(m_oldPens, m_impl->state.pen);
    m_impl->state.pen = *pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush)
        return nullptr;
    CBrush* old = KeepReplaced(m_oldBrushes, m_impl->state.brush);
    m_impl->state.brush = *brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font)
        return nullptr;
    CFont* old = KeepReplaced(m_oldFonts, m_impl->state.font);
    m_impl->state.font = *font;
    return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
    switch (index) {
        case WHITE_PEN: {
            // A local object is enough, since SelectObject copies it into the state. What comes
            // back is the object it replaced, not the stock one.
            CPen p(PS_SOLID, 1, RGB(255, 255, 255));
            return SelectObject(&p);
        }
        case BLACK_PEN: {
            CPen p(PS_SOLID, 1, RGB(0, 0, 0));
            return SelectObject(&p);
        }
        case NULL_PEN: {
            CPen p(PS_NULL, 1, 0);
            return SelectObject(&p);
        }
        case WHITE_BRUSH:
        case BLACK_BRUSH:
        case NULL_BRUSH: {
            CBrush b;
            b.CreateStockObject(index);
            return SelectObject(&b);
        }
        default:
            return nullptr;
    }
}

namespace {
// Stores the new value and returns the old one, the usual GDI setter result that callers pass back
// later to restore.
template <typename T>
T Exchange(T& slot, T value) {
    T old = slot;
    slot = value;
    return old;
}
}  // namespace

int CDC::SetPolyFillMode(int mode) {
    // An unknown mode returns 0 and leaves the current one, which Polygon reads to choose its fill
    // rule.
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return Exchange(m_impl->state.polyFillMode, mode);
}
int CDC::GetPolyFillMode() const {
    return m_impl->state.polyFillMode;
}
COLORREF CDC::SetTextColor(COLORREF c) {
    return Exchange(m_impl->state.textColour, c);
}
COLORREF CDC::GetTextColor() const {
    return m_impl->state.textColour;
}
COLORREF CDC::SetBkColor(COLORREF c) {
    return Exchange(m_impl->state.bkColour, c);
}
COLORREF CDC::GetBkColor() const {
    return m_impl->state.bkColour;
}
int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Exchange(m_impl->state.bkMode, mode);
}
int CDC::GetBkMode() const {
    return m_impl->state.bkMode;
}
int CDC::SetTextCharacterExtra(int extra) {
    return Exchange(m_impl->state.charExtra, extra);
}
int CDC::GetTextCharacterExtra() const {
    return m_impl->state.charExtra;
}
int CDC::SetStretchBltMode(int mode) {
    return Exchange(m_impl->state.stretchMode, mode);
}
int CDC::GetStretchBltMode() const {
    return m_impl->state.stretchMode;
}

// --- Clipping and saved states ------------------------------------------------------

int CDC::SelectClipRgn(CRgn* region) {
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode) {
    Impl::State& s = m_impl->state;
    if (mode == RGN_COPY) {
        // A null region removes the clip altogether, while a region without shapes leaves a clip
        // that lets nothing through. These are the unset and the empty states of s.clip.
        if (region)
            s.clip = region->Shapes();
        else
            s.clip.reset();
    } else if (mode == RGN_OR && region) {
        // With no clip set everything is visible already, so adding a region changes nothing.
        // Otherwise the union is made by appending shapes.
        if (s.clip)
            s.clip->insert(s.clip->end(), region->Shapes().begin(), region->Shapes().end());
    } else {
        return ERROR;
    }
    m_impl->ApplyClip();
    if (!s.clip)
        return SIMPLEREGION;
    if (s.clip->empty())
        return NULLREGION;
    return s.clip->size() == 1 && s.clip->front().form == CRgn::Shape::Form::Rect ? SIMPLEREGION
                                                                                  : COMPLEXREGION;
}

int CDC::GetClipBox(CRect* rect) const {
    const Impl::State& s = m_impl->state;
    CRect box(0, 0, m_impl->device.width, m_impl->device.height);
    int kind = SIMPLEREGION;
    if (s.clip) {
        CRect all;
        // Shape boxes are in device pixels, so they can be cut to the device's area directly. The
        // result encloses the shapes and may hold points that lie in none of them.
        for (const CRgn::Shape& shape : *s.clip)
            all.UnionRect(all, shape.box);
        box.IntersectRect(box, all);
        kind = s.clip->empty() ? NULLREGION : COMPLEXREGION;
    }
    DPtoLP(&box);
    // A flipped axis reverses the corners in the mapping back to logical units.
    box.NormalizeRect();
    if (rect)
        *rect = box;
    return kind;
}

BOOL CDC::RectVisible(const CRect& rect) const {
    CRect box, r = rect;
    GetClipBox(&box);
    r.NormalizeRect();
    // Tests against the clip's enclosing box, so a rectangle in a gap between two shapes still
    // counts as visible. One without area doesn't.
    return CRect().IntersectRect(box, r);
}

int CDC::SaveDC() {
    m_impl->saved.push_back(m_impl->state);
    // The level returned is the new depth, counted from 1, as RestoreDC expects it.
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    auto& stack = m_impl->saved;
    const int count = static_cast<int>(stack.size());
    // A positive number names a level, a negative one counts back from the newest. With three
    // states saved, -1 gives index 2 and 1 gives index 0; 0 gives -1 and fails.
    const int index = saved < 0 ? count + saved : saved - 1;
    if (index < 0 || index >= count)
        return FALSE;
    // Copied before the resize, which drops this entry and all saved after it.
    m_impl->state = stack[static_cast<std::size_t>(index)];
    stack.resize(static_cast<std::size_t>(index));
    m_impl->ApplyClip();
    return TRUE;
}

// --- Lines and shapes ---------------------------------------------------------------

namespace {

struct DevicePoint {
    double x, y;
};

// Pen width in device pixels: the logical width scaled, never below one pixel.
double PenWidth(const CDC::Impl& impl) {
    // The horizontal scale alone decides the width. A pen of 3 units at scale 0.1 gives 0.3,
    // rounds to 0 and is raised to 1.
    return std::max(1.0, std::round(impl.state.pen.Width() * std::fabs(impl.ScaleX())));
}

// Loads the selected pen into cairo and returns false for a null pen, so the caller skips the
// stroke.
bool SetPen(CDC::Impl& impl) {
    const CPen& pen = impl.state.pen;
    if (pen.Style() == PS_NULL)
        return false;
    cairo_t* cr = impl.cr;
    const double width = PenWidth(impl);
    SetColour(cr, pen.Colour());
    cairo_set_line_width(cr, width);
    // One-pixel lines get butt caps because a round cap would spill past the ends that HalfStep
    // places; wider ones get round ends and corners.
    const bool thin = width <= 1.0;
    cairo_set_line_cap(cr, thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, thin ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    for (const DashPattern& d : kDashes) {
        if (d.style != pen.Style())
            continue;
        double lengths[6];
        for (int i = 0; i < d.count; ++i)
            lengths[i] = d.lengths[i] * width;
        cairo_set_dash(cr, lengths, d.count, 0);
    }
    return true;
}

bool SetBrush(CDC::Impl& impl) {
    if (impl.state.brush.IsNull())
        return false;
    SetColour(impl.cr, impl.state.brush.Colour());
    return true;
}

// The mapped points where a pen's edges fall on pixel edges: pixel centres for odd
// widths, pixel corners for even ones, so no pixel is half covered.
std::vector<DevicePoint> Centres(const CDC::Impl& impl, const CPoint* points, int count) {
    // A line one pixel wide at device 10 is centred on 10.5 and covers 10 to 11. One two pixels
    // wide stays at 10 and covers 9 to 11.
    const double offset = static_cast<long>(PenWidth(impl)) % 2 ? 0.5 : 0.0;
    std::vector<DevicePoint> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back({std::round(impl.ToDeviceX(points[i].x)) + offset,
                       std::round(impl.ToDeviceY(points[i].y)) + offset});
    return out;
}

// Half a pixel along the segment's major axis: moving both ends back by it makes a thin
// line cover its first pixel and stop short of its last, as GDI lines do.
DevicePoint HalfStep(DevicePoint a, DevicePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double major = std::max(std::fabs(dx), std::fabs(dy));
    // Both ends on one point have no direction, and dividing by major would fail.
    if (major == 0)
        return {0, 0};
    // From (0.5, 0.5) to (10.5, 0.5) the step is (0.5, 0). The line then runs from 0 to 10 and
    // covers pixels 0 to 9.
    return {dx / major * 0.5, dy / major * 0.5};
}

// Takes the points by value because a thin line shifts its two ends. Inner points stay put, so
// corners keep their pixels. Fewer than two points or a null pen draws nothing.
void StrokeOpenPath(CDC::Impl& impl, std::vector<DevicePoint> pts) {
    if (pts.size() < 2 || !SetPen(impl))
        return;
    if (PenWidth(impl) <= 1.0) {
        const DevicePoint first = HalfStep(pts[0], pts[1]);
        const DevicePoint last = HalfStep(pts[pts.size() - 2], pts.back());
        pts.front().x -= first.x;
        pts.front().y -= first.y;
        pts.back().x -= last.x;
        pts.back().y -= last.y;
    }
    cairo_move_to(impl.cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(impl.cr, pts[i].x, pts[i].y);
    cairo_stroke(impl.cr);
}

}  // namespace

CPoint CDC::MoveTo(int x, int y) {
    return Exchange(m_impl->state.position, CPoint(x, y));
}

CPoint CDC::GetCurrentPosition() const {
    return m_impl->state.position;
}

BOOL CDC::LineTo(int x, int y) {
    const CPoint from = m_impl->state.position;
    // The position moves even when the pen is null and nothing is drawn. Polyline, by contrast,
    // leaves it alone.
    m_impl->state.position = CPoint(x, y);
    const CPoint pts[2] = {from, CPoint(x, y)};
    return StrokePolyline(pts, 2);
}

BOOL CDC::Polyline(const CPoint* points, int count) {
    return StrokePolyline(points, count);
}

BOOL CDC::StrokePolyline(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    CDrawScope scope(*m_impl);
    StrokeOpenPath(*m_impl, Centres(*m_impl, points, count));
    return TRUE;
}

BOOL CDC::Polygon(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    CDrawScope scope(*m_impl);
    cairo_t* cr = m_impl->cr;
    const std::vector<DevicePoint> pts = Centres(*m_impl, points, count);
    // Cairo clears the path after a fill or a stroke, so it is built again for each of them.
    auto path = [&] {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
    // The fill comes first so that the outline lies on top of it.
    if (SetBrush(*m_impl)) {
        cairo_set_fill_rule(cr, m_impl->state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING
                                                                      : CAIRO_FILL_RULE_EVEN_ODD);
        path();
        cairo_fill(cr);
    }
    if (SetPen(*m_impl)) {
        path();
        cairo_stroke(cr);
    }
    return TRUE;
}

namespace {

// Fills the box with the brush and strokes its outline inside it, so that the shape
// covers left..right-1 and top..bottom-1 as GDI's shapes do.
template <typename PathFn>
void DrawShape(CDC::Impl& impl, const CRect& r, PathFn path) {
    double l, t, rr, b;
    impl.ToDevice(r, l, t, rr, b);
    // A rectangle without device area draws nothing, not even its outline, though the callers
    // still return TRUE.
    if (rr <= l || b <= t)
        return;
    CDrawScope scope(impl);
    if (SetBrush(impl)) {
        path(l, t, rr, b);
        cairo_fill(impl.cr);
    }
    if (SetPen(impl)) {
        // Cairo centres a stroke on its path, so half the width goes inward. A box from 10 to 20
        // with a one-pixel pen is stroked at 10.5 and 19.5 and covers pixels 10 to 19.
        const double inset = PenWidth(impl) / 2;
        path(l + inset, t + inset, rr - inset, b - inset);
        cairo_stroke(impl.cr);
    }
}

}  // namespace

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    DrawShape(*m_impl, CRect(left, top, right, bottom),
              [&](double l, double t, double r, double b) {
                  cairo_rectangle(m_impl->cr, l, t, r - l, b - t);
              });
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
    // The corner size is in logical units as well. Absolute scales keep it positive when an axis
    // is flipped.
    const double w = width * std::fabs(m_impl->ScaleX()), h = height * std::fabs(m_impl->ScaleY());
    DrawShape(*m_impl, CRect(left, top, right, bottom),
              [&](double l, double t, double r, double b) {
                  RoundRectPath(m_impl->cr, l, t, r, b, w, h);
              });
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    DrawShape(*m_impl, CRect(left, top, right, bottom),
              [&](double l, double t, double r, double b) {
                  // Starts a fresh sub-path, so no line joins the arc to an earlier point.
                  cairo_new_sub_path(m_impl->cr);
                  cairo_save(m_impl->cr);
                  cairo_translate(m_impl->cr, (l + r) / 2, (t + b) / 2);
                  cairo_scale(m_impl->cr, (r - l) / 2, (b - t) / 2);
                  cairo_arc(m_impl->cr, 0, 0, 1, 0, 2 * M_PI);
                  // The path keeps its stretched shape, but the scale must be gone before
                  // DrawShape strokes it, or the pen would be stretched too.
                  cairo_restore(m_impl->cr);
              });
    return TRUE;
}

void CDC::FillRect(const CRect& rect, const CBrush* brush) {
    // Uses the brush passed in, not the selected one, and draws no outline.
    if (!brush || brush->IsNull())
        return;
    double l, t, r, b;
    m_impl->ToDevice(rect, l, t, r, b);
    if (r <= l || b <= t)
        return;
    CDrawScope scope(*m_impl);
    SetColour(m_impl->cr, brush->Colour());
    cairo_rectangle(m_impl->cr, l, t, r - l, b - t);
    cairo_fill(m_impl->cr);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour) {
    const CBrush brush(colour);
    FillRect(rect, &brush);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    CDrawScope scope(*m_impl);
    SetColour(m_impl->cr, colour);
    // Always one device pixel, whatever the mapping scale.
    cairo_rectangle(m_impl->cr, std::round(m_impl->ToDeviceX(x)), std::round(m_impl->ToDeviceY(y)),
                    1, 1);
    cairo_fill(m_impl->cr);
    return colour;
}

// --- Text ---------------------------------------------------------------------------

namespace {

double DeviceExtra(const CDC::Impl& impl) {
    // Extra spacing is kept in logical units, while text is measured and drawn in device pixels.
    return impl.state.charExtra * std::fabs(impl.ScaleX());
}

// Draws one line with its reference point at device (x, y), the background filled first
// in opaque mode.
void DrawTextLine(CDC::Impl& impl, double x, double y, const CString& text) {
    const TextFont& font = impl.SelectedFont();
    const double extra = DeviceExtra(impl);
    cairo_t* cr = impl.cr;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    if (impl.state.bkMode == OPAQUE) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Cairo turns clockwise for positive angles as y runs down, so the sign is reversed. The
        // background turns about the reference point, its top left corner.
        cairo_rotate(cr, -font.angle);
        SetColour(cr, impl.state.bkColour);
        cairo_rectangle(cr, 0, 0, impl.text.Width(font, text, extra), font.CellHeight());
        cairo_fill(cr);
        // The turn is undone before the text is drawn, as Draw receives the font and the unturned
        // point.
        cairo_restore(cr);
    }
    SetColour(cr, impl.state.textColour);
    impl.text.Draw(cr, font, x, y, text, extra);
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const CString& text) {
    CDrawScope scope(*m_impl);
    DrawTextLine(*m_impl, m_impl->ToDeviceX(x), m_impl->ToDeviceY(y), text);
    return TRUE;
}

BOOL CDC::GetTextExtentPoint32(const CString& text, CSize* size) const {
    if (!size)
        return FALSE;
    const TextFont& font = m_impl->SelectedFont();
    const double width = m_impl->text.Width(font, text, DeviceExtra(*m_impl));
    *size = CSize(static_cast<LONG>(std::lround(width / std::fabs(m_impl->ScaleX()))),
                  static_cast<LONG>(std::lround(font.CellHeight() / std::fabs(m_impl->ScaleY()))));
    return TRUE;
}

int CDC::DrawText(const CString& text, CRect* rect, UINT format) {
    if (!rect)
        return 0;
    Impl& impl = *m_impl;
    const TextFont& font = impl.SelectedFont();
    const double extra = DeviceExtra(impl);
    double l, t, r, b;
    impl.ToDevice(*rect, l, t, r, b);
    // Unless DT_NOPREFIX is given, prefixes go before anything is measured, so widths and line
    // breaks fit the text shown.
    const CString shown = (format & DT_NOPREFIX) ? text : StripPrefixes(text);
    auto measure = [&](const CString& s) { return impl.text.Width(font, s, extra); };
    const std::vector<CString> lines = BreakLines(shown, (format & DT_SINGLELINE) != 0,
                                                  (format & DT_WORDBREAK) != 0, r - l, measure);
    const double lineHeight = font.CellHeight();
    const double sx = std::fabs(impl.ScaleX()), sy = std::fabs(impl.ScaleY());
    const double height = lineHeight * static_cast<double>(lines.size());
    const int logicalHeight = static_cast<int>(std::lround(height / sy));

    // Only measures: right and bottom are moved to fit the widest line and the total height, left
    // and top stay, and nothing is drawn.
    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const CString& line : lines)
            widest = std::max(widest, measure(line));
        rect->right = rect->left + static_cast<LONG>(std::lround(widest / sx));
        rect->bottom = rect->top + logicalHeight;
        return logicalHeight;
    }

    CDrawScope scope(impl);
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(impl.cr, l, t, r - l, b - t);
        cairo_clip(impl.cr);
    }
    double y = t;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = t + (b - t - lineHeight) / 2;
    if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = b - lineHeight;
    // A turned font still places each line as an unturned one would start, and turns it
    // about that point.
    for (const CString& line : lines) {
        const double w = measure(line);
        double x = l;
        // DT_CENTER wins over DT_RIGHT. A centred line wider than the box sticks out equally on
        // both sides, and the clip trims it unless DT_NOCLIP is set.
        if (format & DT_CENTER)
            x = l + (r - l - w) / 2;
        else if (format & DT_RIGHT)
            x = r - w;
        DrawTextLine(impl, x, y, line);
        y += lineHeight;
    }
    return logicalHeight;
}

// --- Pictures -----------------------------------------------------------------------

namespace {

// The part of the picture that exists; an empty rectangle when none does.
CRect PartWithin(const CPixelBuffer& src, CRect part) {
    // Corners in reverse order mean the same area, so they are sorted before the cut to the
    // picture.
    part.NormalizeRect();
    CRect inside;
    inside.IntersectRect(part, src.Rect());
    return inside;
}

void PaintSurface(CDC::Impl& impl, cairo_surface_t* surface, double l, double t, double r, double b,
                  const CRect& part, cairo_extend_t extend = CAIRO_EXTEND_PAD) {
    cairo_t* cr = impl.cr;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // Nearest sampling takes each device pixel from one source pixel, so enlarged pictures keep
    // hard edges.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, extend);
    cairo_matrix_t m;
    // A pattern matrix leads from the page to the picture. For a part 10 wide drawn from 100 to
    // 120 the scale is 0.5, so page x 110 reads source x 5. Only the part's size is used; its
    // origin must already be the surface's.
    cairo_matrix_init_scale(&m, part.Width() / (r - l), part.Height() / (b - t));
    cairo_matrix_translate(&m, -l, -t);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, l, t, r - l, b - t);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The surface keeps its own reference to the bytes for as long as the document needs them.
void AttachJpeg(cairo_surface_t* surface, const JpegBytes& jpeg) {
    auto* kept = new JpegBytes(jpeg);
    const cairo_status_t status = cairo_surface_set_mime_data(
        surface, CAIRO_MIME_TYPE_JPEG, (*kept)->data(), (*kept)->size(),
        [](void* data) { delete static_cast<JpegBytes*>(data); }, kept);
    // On success cairo calls the deleter when it drops the data. On failure it never does, so the
    // copy is freed here.
    if (status != CAIRO_STATUS_SUCCESS)
        delete kept;
}

}  // namespace

BOOL CDC::StretchPicture(const CRect& dst, const CPixelBuffer& src, const CRect& srcPart,
                         const JpegBytes& jpeg) {
    // The part is cut to the picture but the target isn't shrunk with it, so what remains is
    // stretched over the whole target.
    const CRect part = PartWithin(src, srcPart);
    double l, t, r, b;
    m_impl->ToDevice(dst, l, t, r, b);
    if (part.IsRectEmpty() || r <= l || b <= t)
        return FALSE;
    CDrawScope scope(*m_impl);
    // The pixels are read in place: BGRX rows are cairo's RGB24 on this machine.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        const_cast<BYTE*>(src.Row(part.top)) + part.left * 4, CAIRO_FORMAT_RGB24, part.Width(),
        part.Height(), src.Stride());
    // The JPEG holds the whole picture, so it can stand in only when no part is cut out. The
    // context must also write a document and the JPEG be of a kind documents take.
    const bool embedded =
        jpeg && part == src.Rect() && m_impl->WritesDocument() && IsJpegForDocuments(*jpeg);
    if (embedded)
        AttachJpeg(surface, jpeg);
    // Cairo writes the pixels of a padded picture, never its JPEG.
    PaintSurface(*m_impl, surface, l, t, r, b, CRect(0, 0, part.Width(), part.Height()),
                 embedded ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
    // The surface borrows the pixels of src, which must therefore live at least until this point.
    cairo_surface_destroy(surface);
    return TRUE;
}

BOOL CDC::StretchPictureKeyed(const CRect& dst, const CPixelBuffer& src, const CRect& srcPart,
                              COLORREF low, COLORREF high, BOOL inverse) {
    const CRect part = PartWithin(src, srcPart);
    double l, t, r, b;
    m_impl->ToDevice(dst, l, t, r, b);
    if (part.IsRectEmpty() || r <= l || b <= t)
        return FALSE;
    const int w = part.Width(), h = part.Height();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo makes no surface over 32767 pixels a side (or without the memory for it).
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return FALSE;
    }
    // Cairo asks for a flush before its pixels are written directly and for mark_dirty afterwards,
    // or it may use stale contents.
    cairo_surface_flush(surface);
    BYTE* out = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        const BYTE* in = src.Row(part.top + y) + part.left * 4;
        BYTE* o = out + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x, in += 4, o += 4) {
            // Bytes lie as blue, green, red. A pixel is keyed when all three channels are within
            // their limits, ends included: from 240 to 255 each, (250, 245, 255) is keyed and
            // (250, 200, 255) isn't.
            const bool keyed = in[2] >= GetRValue(low) && in[2] <= GetRValue(high) &&
                               in[1] >= GetGValue(low) && in[1] <= GetGValue(high) &&
                               in[0] >= GetBValue(low) && in[0] <= GetBValue(high);
            const bool shown = inverse ? keyed : !keyed;
            // ARGB32 holds colours already multiplied by alpha, so a hidden pixel must be zero in
            // every channel; at alpha 255 the colours stay as they are.
            o[0] = shown ? in[0] : 0;
            o[1] = shown ? in[1] : 0;
            o[2] = shown ? in[2] : 0;
            o[3] = shown ? 255 : 0;
        }
    }
    cairo_surface_mark_dirty(surface);
    {
        CDrawScope scope(*m_impl);
        PaintSurface(*m_impl, surface, l, t, r, b, CRect(0, 0, w, h));
    }
    cairo_surface_destroy(surface);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc,
                     int widthSrc, int heightSrc, DWORD rop) {
    // Only plain copies from a context with readable pixels are done; other raster operations
    // return FALSE and draw nothing.
    if (!src || !src->GetPixels() || rop != SRCCOPY)
        return FALSE;
    CRect part(xSrc, ySrc, xSrc + widthSrc, ySrc + heightSrc);
    // The source rectangle is in the source's own logical units, so that context does the mapping
    // to pixels.
    src->LPtoDP(&part);
    return StretchPicture(CRect(x, y, x + width, y + height), *src->GetPixels(), part);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    // The size counts in each context's own units, so contexts with different scales still stretch
    // the picture.
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}
