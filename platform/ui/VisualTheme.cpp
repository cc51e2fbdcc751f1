/*
 * Holds one theme for the process and paints it onto window trees on request. Setting a theme
 * repaints nothing: open windows keep their colours until ApplyVisualTheme runs on them again.
 */
#include "platform/ui/VisualTheme.h"

#include <wx/window.h>

namespace {

CVisualTheme& Theme() {
    static CVisualTheme theme;
    return theme;
}

}  // namespace

const CVisualTheme& CurrentVisualTheme() {
    return Theme();
}

void SetVisualTheme(const CVisualTheme& theme) {
    Theme() = theme;
}

void ApplyVisualTheme(wxWindow* window) {
    const CVisualTheme& theme = Theme();
    if (theme.background.IsOk())
        window->SetBackgroundColour(theme.background);
    if (theme.text.IsOk())
        window->SetForegroundColour(theme.text);
    for (wxWindow* child : window->GetChildren())
        ApplyVisualTheme(child);
}
