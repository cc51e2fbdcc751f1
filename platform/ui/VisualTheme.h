#pragma once
// The colours of the look the main frame has selected; dialogs take them on when they
// open. A colour left invalid keeps the system's own.

#include <wx/colour.h>

class wxWindow;

struct CVisualTheme {
    wxColour background;
    wxColour text;
};

const CVisualTheme& CurrentVisualTheme();
void SetVisualTheme(const CVisualTheme& theme);

// Gives the window and every child the current theme's colours.
void ApplyVisualTheme(wxWindow* window);
