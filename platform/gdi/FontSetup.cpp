/*
 * Builds a single Pango font map over a fontconfig configuration parsed from memory, and hands the
 * same map to every caller.
 */
#include "platform/gdi/FontSetup.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <stdexcept>

extern const char kVellinoFontConfig[];

namespace {

FcConfig* LoadConfig() {
    FcConfig* config = FcConfigCreate();
    // Parsing comes first, because the font scan uses the directories and rules it adds.
    if (!config ||
        !FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(kVellinoFontConfig), FcTrue) ||
        !FcConfigBuildFonts(config))
        throw std::runtime_error("the font configuration does not load");
    return config;
}

}  // namespace

PangoFontMap* VellinoFontMap() {
    // Initialised once even with several threads calling; if loading throws, the next call tries
    // again.
    static PangoFontMap* const map = [] {
        FcConfig* config = LoadConfig();
        FcConfigSetCurrent(config);
        PangoFontMap* m = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m), config);
        // Drops only this function's reference; the map holds its own.
        FcConfigDestroy(config);
        return m;
    }();
    return map;
}
