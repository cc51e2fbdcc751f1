#include "platform/gdi/TextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GbkCodec.h"
#include "platform/gdi/FontSetup.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// A font of height 0 gets the cell height Windows gives it on a 96-dpi screen.
constexpr double kDefaultCellAt96 = 16.0;
// Many escapements pass through a stamp; the cache is dropped when it grows past this.
constexpr std::size_t kFontCacheLimit = 256;

std::string FaceName(const LOGFONTA& font) {
    const std::size_t n = strnlen(font.lfFaceName, LF_FACESIZE);
    const CString face = GbkDecode(std::string_view(font.lfFaceName, n));
    return face.empty() ? std::string("sans-serif") : std::string(face.utf8_str());
}

struct Metrics {
    double ascent, descent, charWidth;  // at the size of the description
};

Metrics MetricsOf(PangoContext* context, const PangoFontDescription* desc) {
    PangoFontMetrics* m =
        pango_context_get_metrics(context, desc, pango_language_from_string("en"));
    const Metrics r{pango_font_metrics_get_ascent(m) / double(PANGO_SCALE),
                    pango_font_metrics_get_descent(m) / double(PANGO_SCALE),
                    pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE)};
    pango_font_metrics_unref(m);
    return r;
}

// The logical width of a layout's one line, in device pixels before stretching.
double LineWidth(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout, 0), nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

// Shows a layout's one line with its cell's top-left corner at (pen, 0).
void ShowLine(cairo_t* cr, const TextFont& font, PangoLayout* layout, double pen) {
    cairo_save(cr);
    cairo_translate(cr, pen, 0);
    cairo_scale(cr, font.stretch, 1);
    cairo_move_to(cr, 0, font.ascent);
    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout, 0));
    cairo_restore(cr);
}

}  // namespace

CTextEngine::CTextEngine() = default;

CTextEngine::~CTextEngine() {
    for (auto& [key, font] : m_fonts)
        pango_font_description_free(font.desc);
    if (m_context)
        g_object_unref(m_context);
}

PangoContext* CTextEngine::Context() {
    // Made on the first text: contexts that only draw pictures never load fonts.
    if (m_context)
        return m_context;
    m_context = pango_font_map_create_context(VellinoFontMap());
    // Linear metrics and no hinting: text measures the same on every surface.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
    pango_context_set_language(m_context, pango_language_from_string("zh-cn"));
    return m_context;
}

const TextFont& CTextEngine::Font(const LOGFONTA& lf, double scaleX, double scaleY, int dpiY) {
    std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
    key.append(reinterpret_cast<const char*>(&scaleX), sizeof scaleX);
    key.append(reinterpret_cast<const char*>(&scaleY), sizeof scaleY);
    key.append(reinterpret_cast<const char*>(&dpiY), sizeof dpiY);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    if (m_fonts.size() >= kFontCacheLimit) {
        for (auto& [k, f] : m_fonts)
            pango_font_description_free(f.desc);
        m_fonts.clear();
    }

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, FaceName(lf).c_str());
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000);
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    // Negative heights are the em height, positive ones the cell height (ascent + descent).
    constexpr double kProbe = 1000.0;
    pango_font_description_set_absolute_size(desc, kProbe * PANGO_SCALE);
    const Metrics probe = MetricsOf(Context(), desc);
    const double sy = std::fabs(scaleY), sx = std::fabs(scaleX);
    double em;
    if (lf.lfHeight < 0)
        em = -double(lf.lfHeight) * sy;
    else {
        const double cell = lf.lfHeight > 0 ? lf.lfHeight * sy : kDefaultCellAt96 * dpiY / 96.0;
        em = cell * kProbe / (probe.ascent + probe.descent);
    }
    em = std::max(em, 0.01);
    pango_font_description_set_absolute_size(desc, em * PANGO_SCALE);

    TextFont font;
    font.desc = desc;
    const double k = em / kProbe;
    // Whole pixels, as a font's ascent and descent are on Windows: lines stack evenly.
    font.ascent = std::round(probe.ascent * k);
    font.descent = std::round(probe.descent * k);
    if (lf.lfWidth != 0 && probe.charWidth > 0)
        font.stretch = std::fabs(double(lf.lfWidth)) * sx / (probe.charWidth * k);
    font.angle = lf.lfEscapement / 1800.0 * kPi;
    font.underline = lf.lfUnderline != 0;
    font.strikeOut = lf.lfStrikeOut != 0;
    return m_fonts.emplace(std::move(key), font).first->second;
}

PangoLayout* CTextEngine::Layout(const TextFont& font, const std::string& utf8) {
    PangoLayout* layout = pango_layout_new(Context());
    pango_layout_set_font_description(layout, font.desc);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    if (font.underline || font.strikeOut) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (font.underline)
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.strikeOut)
            pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

double CTextEngine::RunWidth(const TextFont& font, const std::string& utf8) {
    PangoLayout* layout = Layout(font, utf8);
    const double width = LineWidth(layout) * font.stretch;
    g_object_unref(layout);
    return width;
}

double CTextEngine::Width(const TextFont& font, const CString& text, double extra) {
    if (text.empty())
        return 0;
    if (extra == 0)
        return RunWidth(font, std::string(text.utf8_str()));
    // Spaced text repeats few characters, however long it is: each is measured once.
    std::map<wxUniChar, double> widths;
    double width = 0;
    for (wxUniChar c : text) {
        auto [at, added] = widths.try_emplace(c, 0.0);
        if (added)
            at->second = RunWidth(font, std::string(wxString(c).utf8_str()));
        width += at->second + extra;
    }
    return width;
}

void CTextEngine::Draw(cairo_t* cr, const TextFont& font, double x, double y, const CString& text,
                       double extra) {
    if (text.empty())
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -font.angle);
    if (extra == 0) {
        PangoLayout* layout = Layout(font, std::string(text.utf8_str()));
        pango_cairo_update_layout(cr, layout);
        ShowLine(cr, font, layout, 0);
        g_object_unref(layout);
        EndDraw(cr);
        return;
    }
    // Each character drawn alone when a character extra spaces them out; one layout
    // serves every copy of a character, and characters beyond the clip are not drawn.
    double clipLeft, clipTop, clipRight, clipBottom;
    cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
    std::map<wxUniChar, std::pair<PangoLayout*, double>> runs;
    double pen = 0;
    for (wxUniChar c : text) {
        auto [at, added] = runs.try_emplace(c, nullptr, 0.0);
        if (added) {
            at->second.first = Layout(font, std::string(wxString(c).utf8_str()));
            pango_cairo_update_layout(cr, at->second.first);
            at->second.second = LineWidth(at->second.first) * font.stretch;
        }
        const double width = at->second.second;
        if (pen + width >= clipLeft && pen <= clipRight)
            ShowLine(cr, font, at->second.first, pen);
        pen += width + extra;
    }
    for (auto& [c, run] : runs)
        g_object_unref(run.first);
    EndDraw(cr);
}

// Drawing gave the shared context the surface's transformation; measuring goes on in
// device units, so it is taken off again (on a PDF or a scaled preview the font metrics
// would otherwise come out in the surface's units).
void CTextEngine::EndDraw(cairo_t* cr) {
    cairo_restore(cr);
    pango_context_set_matrix(Context(), nullptr);
}
