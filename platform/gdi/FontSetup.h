#pragma once
// The font configuration of the program: the system's fonts plus the face-name map that
// ships with it (fonts/vellino-fonts.conf, built into the library). Private to
// platform/gdi.

#include <pango/pango.h>

// The font map every device context measures and draws with; made on first use, and
// from then on also the process's current fontconfig configuration.
PangoFontMap* VellinoFontMap();
