/*
 * Builds a panel of stacked pages, each a header button above a column of picture buttons, from
 * constant tables. Create loads the bitmaps, makes the window, adds the pages and opens the first
 * one. A header click switches pages inside the bar, while a page button's click bubbles up to
 * OnButton, which passes it to the top-level window as a menu command.
 */
#include "app/workspace/frame/ShortcutsBar.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "app/res/FrameArtwork.h"
#include "app/res/Resource.h"
#include "app/workspace/document/CardObjectStore.h"
#include "app/workspace/frame/CommandTargets.h"

namespace {

constexpr int kImageWidth = 32;

// The third value is a position in the strip, not the button's order: image 4 is cut from x = 128
// to 159, so the strip must reach at least that far.
constexpr CShortcutButton kToolButtons[] = {
    {"背景-图片", ID_BACKGROUND_PICTURE, 0}, {"创建库", ID_CREATE_DATABASE, 1},
    {"文本文字", ID_INSERT_TEXT, 4},         {"动态文字", ID_INSERT_FIELD, 5},
    {"图形图片", ID_INSERT_IMAGE, 6},        {"照片", ID_INSERT_PHOTO, 7},
    {"静态条码", ID_INSERT_BARCODE, 8},      {"动态条码", ID_INSERT_DYNBARCODE, 9},
    {"印章", ID_INSERT_STAMP, 13},
};

constexpr CShortcutButton kAlignButtons[] = {
    {"左对齐", ID_ALIGN_LEFT, 0},       {"右对齐", ID_ALIGN_RIGHT, 1},
    {"上对齐", ID_ALIGN_TOP, 2},        {"下对齐", ID_ALIGN_BOTTOM, 3},
    {"垂直中心", ID_ALIGN_VCENTRE, 4},  {"水平中心", ID_ALIGN_HCENTRE, 5},
    {"版面中心", ID_CENTRE_BOTH, 6},    {"垂直等间距", ID_ALIGN_VSPACE, 6},
    {"水平等间距", ID_ALIGN_HSPACE, 7},
};

constexpr CShortcutsPage kPages[] = {
    {"常用工具", IDB_SHORTCUTS_TOOLS, kToolButtons},
    {"版面对齐", IDB_SHORTCUTS_ALIGN, kAlignButtons},
};

}  // namespace

std::span<const CShortcutsPage> ShortcutsPages() {
    return kPages;
}

bool CShortcutsBar::Create(wxWindow* parent, int id, std::span<const CShortcutsPage> pages) {
    RegisterFrameArtwork();
    // All strips are loaded before the window exists, so a failed load can return without anything
    // to undo.
    std::vector<wxBitmap> strips;
    for (const CShortcutsPage& page : pages) {
        strips.push_back(LoadResourceBitmap(page.bitmapId));
        if (!strips.back().IsOk())
            return false;
    }
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(90, -1)))
        return false;
    SetName("Shortcuts");
    SetSizer(new wxBoxSizer(wxVERTICAL));
    for (size_t i = 0; i < pages.size(); ++i)
        AddPage(pages[i], strips[i]);
    Bind(wxEVT_BUTTON, &CShortcutsBar::OnButton, this);
    SelectPage(0);
    return true;
}

// Needs the sizer that Create sets. The index is taken before the push, so it matches this page's
// place in both m_headers and m_pages.
void CShortcutsBar::AddPage(const CShortcutsPage& page, const wxBitmap& strip) {
    const size_t index = m_pages.size();
    auto* header = new wxButton(this, wxID_ANY, wxString::FromUTF8(page.caption));
    header->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { SelectPage(index); });
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const CShortcutButton& b : page.buttons) {
        auto* button = new wxButton(panel, b.command, wxString::FromUTF8(b.label));
        const wxRect image(b.image * kImageWidth, 0, kImageWidth, strip.GetHeight());
        button->SetBitmap(strip.GetSubBitmap(image), wxTOP);
        column->Add(button, 0, wxEXPAND | wxALL, 2);
    }
    panel->SetSizer(column);
    GetSizer()->Add(header, 0, wxEXPAND);
    GetSizer()->Add(panel, 1, wxEXPAND);
    m_headers.push_back(header);
    m_pages.push_back(panel);
}

// Hidden panels take no room in the sizer, so after Layout the open page fills what the headers
// leave.
void CShortcutsBar::SelectPage(size_t index) {
    m_selected = index;
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->Show(i == index);
    Layout();
}

void CShortcutsBar::OnButton(wxCommandEvent& event) {
    // A page button is a command: the frame routes it as it routes a menu item.
    if (!IsProgramCommandId(event.GetId())) {
        // Skipping lets the event travel on to the parent windows.
        event.Skip();
        return;
    }
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(event.GetEventObject());
    wxGetTopLevelParent(this)->GetEventHandler()->ProcessEvent(command);
}
