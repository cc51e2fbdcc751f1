#pragma once
// The shortcuts bar at the frame's left: pages of large buttons, one page open at a time,
// each button sending its command to the frame like a menu item.

#include <wx/panel.h>

#include <span>
#include <vector>

class wxButton;

struct CShortcutButton {
    const char* label;
    int command;
    int image;  // index in the page's image strip
};

struct CShortcutsPage {
    const char* caption;
    int bitmapId;  // "BITMAP" resource: images 32 pixels wide, side by side
    std::span<const CShortcutButton> buttons;
};

// "常用工具" and "版面对齐".
std::span<const CShortcutsPage> ShortcutsPages();

class CShortcutsBar : public wxPanel {
public:
    CShortcutsBar() = default;

    // False, leaving no window, when a page's bitmap does not load.
    bool Create(wxWindow* parent, int id, std::span<const CShortcutsPage> pages);

    void SelectPage(size_t index);
    size_t GetSelectedPage() const { return m_selected; }
    size_t GetPageCount() const { return m_pages.size(); }
    wxButton* GetPageButton(size_t index) const { return m_headers[index]; }
    wxWindow* GetPage(size_t index) const { return m_pages[index]; }

private:
    void AddPage(const CShortcutsPage& page, const wxBitmap& strip);
    void OnButton(wxCommandEvent& event);

    std::vector<wxButton*> m_headers;
    std::vector<wxWindow*> m_pages;
    size_t m_selected = 0;
};
