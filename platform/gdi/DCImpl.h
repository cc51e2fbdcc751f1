#pragma once
// Inside of CDC: the cairo context it draws on and the GDI state it keeps. Private to
// platform/gdi.

#include <cairo.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/TextEngine.h"

// What a context draws on: pixel size and resolution of the device.
struct DeviceInfo {
    int width = 0;
    int height = 0;
    int dpiX = 96;
    int dpiY = 96;
    // Device units per unit of the cairo context as it comes (1 but for a PDF surface in points).
    double unitsX = 1;
    double unitsY = 1;
};

struct CDC::Impl {
    struct State {
        int mapMode = MM_TEXT;
        CSize windowExt{1, 1};
        CSize viewportExt{1, 1};
        CPoint windowOrg;
        CPoint viewportOrg;
        CPen pen{PS_SOLID, 1, RGB(0, 0, 0)};
        CBrush brush{RGB(255, 255, 255)};
        CFont font;
        COLORREF textColour = RGB(0, 0, 0);
        COLORREF bkColour = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int charExtra = 0;
        int polyFillMode = ALTERNATE;
        int stretchMode = BLACKONWHITE;
        std::optional<std::vector<CRgn::Shape>> clip;
        CPoint position;
    };

    // Takes one reference to cr; surface, when given, is kept alive with it. Drawing into
    // a memory picture flushes after every call so the picture can be read at once.
    Impl(cairo_t* cr, const DeviceInfo& device, bool memoryPicture);
    ~Impl();

    double ScaleX() const;
    double ScaleY() const;
    double ToDeviceX(double x) const;
    double ToDeviceY(double y) const;
    double ToLogicalX(double x) const;
    double ToLogicalY(double y) const;
    // Device rectangle of a logical one, edges in order.
    void ToDevice(const CRect& r, double& l, double& t, double& rr, double& b) const;

    void ApplyClip();
    const TextFont& SelectedFont();
    // A PDF or PostScript target: its own units are points, not the device's pixels.
    bool WritesDocument() const;

    cairo_t* cr;
    cairo_matrix_t base;
    DeviceInfo device;
    bool memoryPicture;
    State state;
    std::vector<State> saved;
    CTextEngine text;
};

// Brackets one drawing call: device matrix, no anti-aliasing for geometry, and a flush
// for memory pictures.
class CDrawScope {
public:
    explicit CDrawScope(CDC::Impl& impl);
    ~CDrawScope();
    CDrawScope(const CDrawScope&) = delete;
    CDrawScope& operator=(const CDrawScope&) = delete;

private:
    CDC::Impl& m_impl;
};

// Paths in device units shared by drawing and clipping.
void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double w, double h);
void ShapePath(cairo_t* cr, const CRgn::Shape& shape);
