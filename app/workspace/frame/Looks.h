#pragma once
// The main frame's looks: which kit style and workspace picture each look id selects,
// and the colours each style gives the windows.

#include <wx/colour.h>

#include "platform/ui/VisualTheme.h"

inline constexpr int kDefaultLookId = 4211;
inline constexpr int kCustomLookId = 4215;

struct CLookStyle {
    int lookId;     // 0 stands for every id the table does not name
    int kitStyle;   // the kit's 2007 style number
    int pictureId;  // "PNG" resource drawn behind the card; 0 none
};

// The profile's "styleid": nothing stored, or 0 and less, is the default look.
int LookIdFromProfile(int stored);
const CLookStyle& LookStyleFor(int lookId);
// The custom look colours the background with the given colour.
CVisualTheme ThemeForLook(int lookId, const wxColour& customColour);
