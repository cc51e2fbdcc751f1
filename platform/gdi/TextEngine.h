#pragma once
// Fonts and text runs for one device context: LOGFONTA resolved to Pango fonts in
// device pixels, runs measured and drawn along a (turned) baseline. Private to
// platform/gdi.

#include <cairo.h>
#include <pango/pango.h>

#include <map>
#include <string>

#include "platform/core/CString.h"
#include "platform/core/LogFont.h"

struct TextFont {
    PangoFontDescription* desc = nullptr;
    double ascent = 0;  // device pixels
    double descent = 0;
    double stretch = 1;  // horizontal scale that gives the asked character width
    double angle = 0;    // radians, counter-clockwise as the escapement
    bool underline = false;
    bool strikeOut = false;

    double CellHeight() const { return ascent + descent; }
};

class CTextEngine {
public:
    CTextEngine();
    ~CTextEngine();
    CTextEngine(const CTextEngine&) = delete;
    CTextEngine& operator=(const CTextEngine&) = delete;

    // The font for a LOGFONTA on a device whose logical unit is scaleX x scaleY pixels.
    const TextFont& Font(const LOGFONTA& font, double scaleX, double scaleY, int dpiY);

    // Extent along the baseline in device pixels; extra is added after every character.
    double Width(const TextFont& font, const CString& text, double extra);
    // Draws with the reference point (the cell's top-left corner) at (x, y) in the
    // context's current user space; colour and clip come from the context.
    void Draw(cairo_t* cr, const TextFont& font, double x, double y, const CString& text,
              double extra);

private:
    void EndDraw(cairo_t* cr);
    PangoLayout* Layout(const TextFont& font, const std::string& utf8);
    double RunWidth(const TextFont& font, const std::string& utf8);

    PangoContext* Context();

    PangoContext* m_context = nullptr;
    std::map<std::string, TextFont> m_fonts;
};
