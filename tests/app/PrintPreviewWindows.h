#pragma once
// The print preview of card production on the screen: its window, the canvas showing the
// page, and how much of the card's colour it shows.

#include <wx/image.h>
#include <wx/prntbase.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "app/production/printing/CardPrintout.h"

// The open preview window; null when none is open.
inline CCardPreviewFrame* OpenPreview() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<CCardPreviewFrame*>(window))
            return preview;
    return nullptr;
}

// The canvas below window that shows the page.
inline wxPreviewCanvas* FindCanvas(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* canvas = dynamic_cast<wxPreviewCanvas*>(child))
            return canvas;
        if (wxPreviewCanvas* found = FindCanvas(child))
            return found;
    }
    return nullptr;
}

// Coloured pixels inside the area of the image: the card's blue header and photo, not the
// grey around the page or the white of an empty page.
inline int ColouredPixels(const wxImage& screen, const wxRect& area) {
    int coloured = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            const int r = screen.GetRed(x, y), g = screen.GetGreen(x, y), b = screen.GetBlue(x, y);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60)
                ++coloured;
        }
    }
    return coloured;
}
