/*
 * Builds the frame's ribbon, status bar, task pane and application menu, and switches them between
 * the work modes. Create runs first and in a fixed order: the ribbon's pages are filled from the
 * static layout tables, the design set is shown, and the windows are then docked in the AUI
 * manager. A click on a ribbon or look button goes out through SendFrameCommand, so no command is
 * carried out here. Later mode changes go through ShowSet, which hides and shows pages that
 * already exist, while m_appMenu selects the items of the application menu, built anew at each
 * opening.
 */
#include "app/workspace/frame/MainFrameBars.h"

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <iterator>

#include "app/res/ProgramIcon.h"
#include "app/res/Resource.h"
#include "app/res/RibbonImages.h"
#include "app/res/StringTable.h"
#include "app/workspace/document/PrintFlagSettings.h"
#include "app/workspace/frame/FrameCommand.h"

namespace {

constexpr int kRibbonId = WxCommandId(59398);
constexpr int kStatusBarId = WxCommandId(59393);
constexpr int kRecordPaneWidth = 200;
// Index into kStatusPanes, where ID_INDICATOR_RECORD stands at 5; it has to follow when panes are
// added or moved before it.
constexpr int kRecordPane = 5;
// Free pixels before, between and after the buttons of the tab row; BuildTabRow reserves margins
// with it and PlaceTabRow sets positions with it, so both must count it alike.
constexpr int kTabRowGap = 4;
constexpr int kPanePadding = 16;  // the pane's borders

// The status bar's panes, each sized and first filled by its string.
constexpr int kStatusPanes[] = {AFX_IDS_IDLEMESSAGE, ID_INDICATOR_SIDE,  ID_INDICATOR_POSITION,
                                ID_INDICATOR_SIZE,   ID_INDICATOR_COLOR, ID_INDICATOR_RECORD,
                                ID_INDICATOR_CAPS,   ID_INDICATOR_NUM,   ID_INDICATOR_SCRL};

// A look's toggle button: the UTF-8 label and the command, which is also the button's window id.
struct SLookButton {
    const char* label;
    int id;
};
constexpr SLookButton kLookButtons[] = {{"灰色样式", ID_LOOK_GREY}, {"蓝色样式", ID_LOOK_BLUE}};

// Tells the elements that live inside a wxRibbonButtonBar from those that are windows of their own
// in the panel's sizer.
bool IsButtonKind(ERibbonElement kind) {
    return kind == ERibbonElement::Button || kind == ERibbonElement::DropDown ||
           kind == ERibbonElement::Radio || kind == ERibbonElement::Check;
}

// Radio and Check share the toggle kind, since the button bar only knows marked and unmarked;
// keeping one radio button marked at a time is therefore left to the commands' update handlers.
wxRibbonButtonKind ButtonKind(ERibbonElement kind) {
    switch (kind) {
        case ERibbonElement::DropDown:
            return wxRIBBON_BUTTON_DROPDOWN;
        case ERibbonElement::Radio:
        case ERibbonElement::Check:
            return wxRIBBON_BUTTON_TOGGLE;
        default:
            return wxRIBBON_BUTTON_NORMAL;
    }
}

// The category and the button's index within it select the picture, taken at 32 pixels for the
// large layout and 16 for the smaller ones.
void AddRibbonButton(wxRibbonButtonBar* bar, const SRibbonElement& element, int category,
                     int index) {
    const wxRibbonButtonKind kind = ButtonKind(element.kind);
    wxRibbonButtonBarButtonBase* button = bar->AddButton(
        element.id, CString::FromUTF8(element.label), RibbonGlyph(category, index, 32),
        RibbonGlyph(category, index, 16), wxNullBitmap, wxNullBitmap, kind,
        element.tooltip ? CString::FromUTF8(element.tooltip) : CString());
    // Marked buttons stand small with their label, three to a column, as check boxes do.
    if (kind == wxRIBBON_BUTTON_TOGGLE)
        bar->SetButtonMaxSizeClass(element.id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
    // The button keeps the address of its layout entry, so the entry must outlive the ribbon. The
    // cast only satisfies the untyped client data; PopupDropDownMenu reads it back as const.
    bar->SetItemClientData(button, const_cast<SRibbonElement*>(&element));
}

// A Recent item becomes an empty submenu and its id is not used. PopupApplicationMenu finds it
// again by being a submenu, so another kind of submenu added here would be mistaken for it.
void AppendMenuItems(wxMenu& menu, std::span<const SRibbonMenuItem> items) {
    for (const SRibbonMenuItem& item : items) {
        switch (item.kind) {
            case EMenuItem::Recent:
                menu.AppendSubMenu(new wxMenu, CString::FromUTF8(item.label));
                break;
            case EMenuItem::Check:
                menu.AppendCheckItem(item.id, CString::FromUTF8(item.label));
                break;
            case EMenuItem::Normal:
                if (item.id == ID_APP_EXIT)
                    menu.AppendSeparator();
                menu.Append(item.id, CString::FromUTF8(item.label));
                break;
        }
    }
}

// Finds the menu through the layout entry stored by AddRibbonButton; a button without an entry or
// without a menu opens nothing.
void PopupDropDownMenu(wxRibbonButtonBarEvent& event) {
    const auto* element =
        static_cast<const SRibbonElement*>(event.GetBar()->GetItemClientData(event.GetButton()));
    const SRibbonMenu* items = element ? FindRibbonMenu(element->menu) : nullptr;
    if (!items)
        return;
    wxMenu menu;
    AppendMenuItems(menu, items->items);
    // GTK's pop-up asks no update handler: the marks and enabling are taken here.
    menu.UpdateUI(event.GetBar()->GetEventHandler());
    // The pop-up returns only once the menu is closed, which is why the menu can live on the
    // stack.
    event.PopupMenu(&menu);
}

// On leaving, the command goes out once the focus has moved on, so that its handler
// finds the box without the focus.
void SendOnEnterAndOnLeaving(wxTextCtrl* edit) {
    // Enter sends the command while the box still has the focus. The event arrives only because
    // the box is made with wxTE_PROCESS_ENTER.
    edit->Bind(wxEVT_TEXT_ENTER,
               [edit](wxCommandEvent&) { SendFrameCommand(edit, edit->GetId()); });
    edit->Bind(wxEVT_KILL_FOCUS, [edit](wxFocusEvent& event) {
        // The call is queued on the edit itself, so it is dropped with the edit if the window is
        // destroyed first. Skip lets the native control finish losing the focus.
        edit->CallAfter([edit] { SendFrameCommand(edit, edit->GetId()); });
        event.Skip();
    });
}

}  // namespace

// The order matters: ShowDesignCategories needs the pages BuildRibbon has made, and BuildTabRow
// measures the active page. On false, the windows made so far stay children of the frame and go
// with it.
bool CMainFrameBars::Create(wxFrame* frame, wxAuiManager& manager) {
    m_wndRibbonBar = new wxRibbonBar(frame, kRibbonId, wxDefaultPosition, wxDefaultSize,
                                     wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS);
    if (!BuildStatusBar(frame))
        return false;
    BuildRibbon();
    ShowDesignCategories();
    BuildTabRow();
    if (!m_wndTaskPane.Create(frame))
        return false;

    // Measured only now, with pages and tab margins in place; as both minimum and best size it
    // keeps the dock from cutting the ribbon.
    const int ribbonHeight = m_wndRibbonBar->GetBestSize().y;
    // Layer 1 lies outside the task pane's layer 0, so the ribbon spans the frame's whole width
    // and the task pane begins beneath it.
    manager.AddPane(m_wndRibbonBar, wxAuiPaneInfo()
                                        .Name("ribbon")
                                        .Top()
                                        .Layer(1)
                                        .CaptionVisible(false)
                                        .PaneBorder(false)
                                        .Floatable(false)
                                        .Movable(false)
                                        .Gripper(false)
                                        .Resizable(false)
                                        .DockFixed()
                                        .MinSize(-1, ribbonHeight)
                                        .BestSize(-1, ribbonHeight));
    // The task pane may float or dock at the left or right, but not above or below the documents.
    manager.AddPane(m_wndTaskPane.GetWindow(), wxAuiPaneInfo()
                                                   .Name("TaskPane")
                                                   .Caption(m_wndTaskPane.Caption())
                                                   .Right()
                                                   .TopDockable(false)
                                                   .BottomDockable(false)
                                                   .BestSize(280, 400)
                                                   .MinSize(200, 200));
    manager.Update();
    return true;
}

bool CMainFrameBars::BuildStatusBar(wxFrame* frame) {
    constexpr int count = static_cast<int>(std::size(kStatusPanes));
    // No size grip: it would cover the last pane of a frame that shows maximized.
    m_wndStatusBar =
        frame->CreateStatusBar(count, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP, kStatusBarId);
    if (!m_wndStatusBar)
        return false;
    int widths[count];
    for (int i = 0; i < count; ++i) {
        const wxString text = LoadResString(kStatusPanes[i]);
        // A first string 60 pixels wide gives a pane of 76. Later texts do not widen it, so the
        // resource string has to be as long as the longest text expected.
        widths[i] = m_wndStatusBar->GetTextExtent(text).x + kPanePadding;
        m_wndStatusBar->SetStatusText(text, i);
    }
    widths[0] = -1;  // the message pane takes what the others leave
    widths[kRecordPane] = kRecordPaneWidth;
    m_wndStatusBar->SetStatusWidths(count, widths);
    return true;
}

// Does nothing until the status bar exists. A pane whose update event finds no handler, or whose
// handler sets no text, keeps what it shows.
void CMainFrameBars::UpdateStatusPanes(wxWindow* frame) {
    if (!m_wndStatusBar)
        return;
    for (int i = 0; i < static_cast<int>(std::size(kStatusPanes)); ++i) {
        const int id = kStatusPanes[i];
        // This compares id values, not places in kStatusPanes: the ids from ID_INDICATOR_RECORD up
        // to ID_INDICATOR_SIDE are asked for. Renumbering the resource ids changes which panes are
        // refreshed.
        if (id < ID_INDICATOR_RECORD || id > ID_INDICATOR_SIDE)
            continue;
        wxUpdateUIEvent update(id);
        update.SetEventObject(m_wndStatusBar);
        // Comparing with the text on show avoids repainting the pane when nothing has changed.
        if (frame->ProcessWindowEvent(update) && update.GetSetText() &&
            m_wndStatusBar->GetStatusText(i) != update.GetText())
            m_wndStatusBar->SetStatusText(update.GetText(), i);
    }
}

void CMainFrameBars::BuildRibbon() {
    // Decided once: a settings file made later shows its effect after a restart.
    const bool printFlagFile = wxFile::Access(PrintFlagFilePath(), wxFile::read);
    int category = 0;
    for (const SRibbonCategory& entry : RibbonCategories()) {
        auto* page = new wxRibbonPage(m_wndRibbonBar, wxID_ANY, CString::FromUTF8(entry.label));
        // Runs on through all panels of the category and restarts with the next one, as pictures
        // are numbered per category.
        int button = 0;
        for (const SRibbonPanel& panel : entry.panels)
            BuildPanel(page, panel, category, button, printFlagFile);
        // The position in m_categories equals the page's index in the ribbon; ShowSet relies on
        // that, so pages may not be added elsewhere or reordered.
        m_categories.emplace_back(entry.set, page);
        ++category;
    }
    // Button events travel up from the button bars to the ribbon, so one handler here serves the
    // bars of all pages.
    m_wndRibbonBar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [](wxRibbonButtonBarEvent& event) {
        SendFrameCommand(event.GetBar(), event.GetId());
    });
    m_wndRibbonBar->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, PopupDropDownMenu);
    m_wndRibbonBar->Realize();
}

// Walks the elements from left to right, gathering neighbouring buttons in one bar. Two buttons, a
// separator and a button give a bar of two, a line and a bar of one, and the three buttons take
// consecutive picture numbers.
void CMainFrameBars::BuildPanel(wxRibbonPage* page, const SRibbonPanel& panel, int category,
                                int& button, bool printFlagFile) {
    auto* ribbonPanel =
        new wxRibbonPanel(page, wxID_ANY, CString::FromUTF8(panel.label), wxNullBitmap,
                          wxDefaultPosition, wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    const auto& elements = panel.elements;
    const bool buttonsOnly = std::all_of(elements.begin(), elements.end(),
                                         [](const auto& e) { return IsButtonKind(e.kind); });
    // A button bar enables and marks only the first of two buttons of one command, so the
    // second goes to a bar of its own.
    const bool sameCommandTwice = std::any_of(elements.begin(), elements.end(), [&](const auto& e) {
        return std::count_if(elements.begin(), elements.end(),
                             [&e](const auto& other) { return other.id == e.id; }) > 1;
    });
    // A panel of buttons holds one button bar; others line their parts up in a sizer.
    wxBoxSizer* sizer = buttonsOnly && !sameCommandTwice ? nullptr : new wxBoxSizer(wxHORIZONTAL);
    // The bar that takes the next button; null makes the next button open a new one.
    wxRibbonButtonBar* bar = nullptr;
    for (const SRibbonElement& element : elements) {
        if (element.unlessPrintFlagFile && printFlagFile)
            continue;
        if (IsButtonKind(element.kind)) {
            // Commands A, B, A end up as a bar with A and B and a second bar with A. The test for
            // repeated commands above has made sure that a sizer exists to hold both.
            if (bar && bar->GetItemById(element.id))
                bar = nullptr;
            if (!bar) {
                bar = new wxRibbonButtonBar(ribbonPanel);
                if (sizer)
                    sizer->Add(bar, 0, wxALIGN_CENTER_VERTICAL);
            }
            AddRibbonButton(bar, element, category, button++);
            // A sizer gives a bar its smallest layout only: its plain buttons keep their size.
            if (sizer && ButtonKind(element.kind) != wxRIBBON_BUTTON_TOGGLE)
                bar->SetButtonMinSizeClass(element.id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
            continue;
        }
        // Anything but a button ends the current bar. The sizer is never null from here on,
        // because such an element makes buttonsOnly false.
        bar = nullptr;
        if (element.kind == ERibbonElement::Separator) {
            sizer->Add(new wxStaticLine(ribbonPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxLI_VERTICAL),
                       0, wxEXPAND | wxALL, 4);
            continue;
        }
        // Reached by plain labels and by edit boxes alike, so an edit box gets its label in front
        // of it.
        sizer->Add(new wxStaticText(ribbonPanel, wxID_ANY, CString::FromUTF8(element.label)), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 4);
        if (element.kind == ERibbonElement::Edit) {
            // The ribbon's one edit box takes the template password.
            m_pPasswordEdit =
                new wxTextCtrl(ribbonPanel, element.id, wxString(), wxDefaultPosition,
                               wxSize(element.width, -1), wxTE_PASSWORD | wxTE_PROCESS_ENTER);
            SendOnEnterAndOnLeaving(m_pPasswordEdit);
            sizer->Add(m_pPasswordEdit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        }
    }
    // Without a sizer the panel has at most one child, the button bar, which the ribbon panel lays
    // out itself.
    if (!sizer)
        return;
    ribbonPanel->SetSizer(sizer);
}

// These buttons are children of the ribbon bar rather than of a page, so they stay visible
// whichever category is active.
void CMainFrameBars::BuildTabRow() {
    auto* file = new wxButton(m_wndRibbonBar, wxID_ANY, CString::FromUTF8("文件"),
                              wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    file->SetBitmap(wxBitmap(ProgramIconImage(16)));
    file->SetToolTip(CString::FromUTF8("点击这里进行文档操作"));
    file->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PopupApplicationMenu(); });
    m_pAppButton = file;
    for (const SLookButton& look : kLookButtons) {
        auto* button = new wxToggleButton(m_wndRibbonBar, look.id, CString::FromUTF8(look.label),
                                          wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        button->Bind(wxEVT_TOGGLEBUTTON,
                     [button](wxCommandEvent&) { SendFrameCommand(button, button->GetId()); });
        m_lookButtons.push_back(button);
    }
    // Two look buttons 60 pixels wide reserve 4 + 64 + 64 = 132 pixels at the right; the left
    // margin is the file button with a gap on both sides.
    int right = kTabRowGap;
    for (wxWindow* button : m_lookButtons)
        right += button->GetBestSize().x + kTabRowGap;
    m_wndRibbonBar->SetTabCtrlMargins(file->GetBestSize().x + 2 * kTabRowGap, right);
    // The ribbon's own size handler moves the pages after this one has skipped the event, so
    // placing waits until the event is done; otherwise the old page position would be measured.
    m_wndRibbonBar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        m_wndRibbonBar->CallAfter([this] { PlaceTabRow(); });
    });
    // Lays the tabs out with the new margins, so that PlaceTabRow reads a current page position.
    m_wndRibbonBar->Realize();
    PlaceTabRow();
}

// The tab row's own buttons sit in the margins kept free at both ends of the tabs.
void CMainFrameBars::PlaceTabRow() {
    wxRibbonPage* active = m_wndRibbonBar->GetPage(m_wndRibbonBar->GetActivePage());
    // The active page starts just below the tabs, so its top gives the row's height: 25 gives 24.
    // A button 20 high is then centred at 2, one 30 high is cut to 24. Without an active page 24
    // is assumed.
    const int rowHeight = active ? std::max(active->GetPosition().y - 1, 16) : 24;
    const auto fit = [rowHeight](wxWindow* button, int x) {
        const int height = std::min(button->GetBestSize().y, rowHeight);
        button->SetSize(x, (rowHeight - height) / 2, button->GetBestSize().x, height);
    };
    fit(m_pAppButton, kTabRowGap);
    int x = m_wndRibbonBar->GetClientSize().x;
    // Placed from the right edge inwards, in reverse so that the buttons read in table order. In a
    // ribbon 500 wide, two buttons of 60 start at 436 and 372.
    for (auto it = m_lookButtons.rbegin(); it != m_lookButtons.rend(); ++it) {
        x -= (*it)->GetBestSize().x + kTabRowGap;
        fit(*it, x);
    }
}

std::unique_ptr<wxMenu> CMainFrameBars::BuildApplicationMenu() const {
    auto menu = std::make_unique<wxMenu>();
    AppendMenuItems(*menu, m_appMenu);
    return menu;
}

// The menu is made for this one opening, so it follows the mode and the current list of recent
// files.
void CMainFrameBars::PopupApplicationMenu() {
    std::unique_ptr<wxMenu> menu = BuildApplicationMenu();
    wxMenu* recent = nullptr;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (item->IsSubMenu())
            recent = item->GetSubMenu();
    wxDocManager* documents = wxDocManager::GetDocumentManager();
    if (recent && documents) {
        // Registering the submenu comes before filling it; without a document manager the submenu
        // stays empty.
        documents->FileHistoryUseMenu(recent);
        documents->FileHistoryAddFilesToMenu(recent);
    }
    m_pAppButton->PopupMenu(menu.get(), 0, m_pAppButton->GetSize().y);
    // The file history keeps the pointer it was given, so it must let go of the submenu before the
    // menu is destroyed at the end of this method.
    if (recent && documents)
        documents->FileHistoryRemoveMenu(recent);
}

// Shows the categories of one set together with those of Help and hides the rest. The set must
// have a category of its own, since its first one in creation order becomes the active page.
void CMainFrameBars::ShowSet(ERibbonSet set) {
    for (size_t i = 0; i < m_categories.size(); ++i) {
        const ERibbonSet of = m_categories[i].first;
        m_wndRibbonBar->ShowPage(i, of == set || of == ERibbonSet::Help);
    }
    // Showing or hiding a page takes effect in the tab row only with a new layout.
    m_wndRibbonBar->Realize();
    const auto first = std::find_if(m_categories.begin(), m_categories.end(),
                                    [set](const auto& category) { return category.first == set; });
    m_wndRibbonBar->SetActivePage(first->second);
    m_wndRibbonBar->Refresh();
}

void CMainFrameBars::ShowDesignCategories() {
    ShowSet(ERibbonSet::Design);
    m_appMenu = DesignApplicationMenu();
}

void CMainFrameBars::ShowProductionCategories() {
    ShowSet(ERibbonSet::Production);
    m_appMenu = ProductionApplicationMenu();
}

void CMainFrameBars::ShowTableEditCategories() {
    // The production menu stays.
    ShowSet(ERibbonSet::TableEdit);
}

// The pages are hidden first, so that the data input pane does not appear beside a page left from
// design.
void CMainFrameBars::EnterProductionMode() {
    ShowProductionCategories();
    m_wndTaskPane.HideAllPages();
    m_wndTaskPane.EnterDataInput();
}

// Cut, copy, paste and undo have two keys each, the older combinations with Shift, Insert, Delete
// or Alt among them. The table copies the entries, so the local array may go.
wxAcceleratorTable MainFrameAccelerators() {
    wxAcceleratorEntry entries[] = {
        {wxACCEL_CTRL, 'N', ID_FILE_NEW},           {wxACCEL_CTRL, 'O', ID_FILE_OPEN},
        {wxACCEL_CTRL, 'S', ID_FILE_SAVE},          {wxACCEL_CTRL, 'Z', ID_EDIT_UNDO},
        {wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO},      {wxACCEL_CTRL, 'X', ID_EDIT_CUT},
        {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},   {wxACCEL_CTRL, 'C', ID_EDIT_COPY},
        {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},   {wxACCEL_CTRL, 'V', ID_EDIT_PASTE},
        {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE}, {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE},
        {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
    };
    return wxAcceleratorTable(static_cast<int>(std::size(entries)), entries);
}

// False leaves the caller's text as it was, while the box is being edited or does not exist yet.
// An empty box without the focus gives true and an empty text, so the result does not tell whether
// a password was entered.
bool CMainFrameBars::TakeText(CString& text) {
    if (!m_pPasswordEdit || m_pPasswordEdit->HasFocus())
        return false;
    text = m_pPasswordEdit->GetValue();
    return true;
}

void CMainFrameBars::Clear() {
    if (m_pPasswordEdit)
        m_pPasswordEdit->Clear();
}
