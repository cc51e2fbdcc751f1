/*
 * Keeps a docked window in step with the group list held by CTaskPaneGroups. Create makes the
 * window and its property pages; later changes to the groups reach Render through OnChanged, a
 * resize or a folded group. Render rebuilds the headers, places the items and shows or hides the
 * windows it knows. The model names windows by opaque handles, which WindowOf turns back into real
 * ones. The pane object and its window can go in either order, so each checks that the other still
 * exists.
 */
#include "app/workspace/frame/TaskPane.h"

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <vector>

#include "app/properties/DynamicTextProDlg.h"
#include "app/properties/HelpProDlg.h"
#include "app/properties/ImageFieldPro.h"
#include "app/properties/StaticColorPropertyDlg.h"
#include "app/properties/StaticGetImageDlg.h"
#include "app/properties/StaticTextInputProDlg.h"
#include "app/properties/TextFieldProDlg.h"
#include "app/res/Resource.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/FrameCommand.h"
#include "objects/CardObjectType.h"

namespace {

constexpr int kTaskPaneId = 24379;
constexpr int kHeaderHeight = 22;
// Used as the side inset of hosted windows and as the gap below each item; half of it separates a
// header from its first item.
constexpr int kMargin = 6;

}  // namespace

// The pane's window: it lays the groups out whenever its size changes.
class CTaskPaneWindow : public wxWindow {
public:
    explicit CTaskPaneWindow(CTaskPane* pane) : m_pane(pane) {}

    // Second step of construction. The handlers are bound only after the base Create succeeds.
    bool Create(wxWindow* frame) {
        if (!wxWindow::Create(frame, kTaskPaneId, wxDefaultPosition, wxSize(280, 400)))
            return false;
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            if (m_pane)
                m_pane->Render();
            event.Skip();
        });
        // A page's controls are no commands: the frame greys out every id it has no
        // handler for, so their update events stop here.
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
            // Update events climb from child to parent, so not skipping one keeps it from the
            // frame. The save and import buttons and the production inputs are not in a page, so
            // theirs pass on.
            if (!m_pane || !m_pane->IsPageControl(event.GetEventObject()))
                event.Skip();
        });
        return true;
    }

    // Later, since the click's own header goes when the groups are laid out again.
    void ToggleGroupLater(int group) {
        // The pane is tested when the queued call runs, as it may have gone since the click.
        CallAfter([this, group] {
            if (m_pane)
                m_pane->ToggleGroup(group);
        });
    }

    CTaskPane* m_pane;  // cleared when the pane object goes first
    // The headers made by the last Render, which destroys them at its next run.
    std::vector<wxWindow*> m_headers;
};

namespace {

// A group's caption bar; a click folds the group in or out.
class CGroupHeader : public wxWindow {
public:
    // Takes the arrow and colours from the group as it is now and never updates them; a changed
    // group gets a new header from Render.
    CGroupHeader(CTaskPaneWindow* pane, const CTaskPaneGroups::SGroup& group, int index)
        : wxWindow(pane, wxID_ANY),
          m_strCaption((group.bCollapsed ? wxString::FromUTF8("▸ ") : wxString::FromUTF8("▾ ")) +
                       group.strCaption),
          m_bSpecial(group.bSpecial) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CGroupHeader::OnPaint, this);
        Bind(wxEVT_LEFT_UP, [pane, index](wxMouseEvent&) { pane->ToggleGroupLater(index); });
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetBrush(wxSystemSettings::GetColour(m_bSpecial ? wxSYS_COLOUR_HIGHLIGHT
                                                           : wxSYS_COLOUR_BTNFACE));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(GetClientRect());
        dc.SetFont(GetFont().Bold());
        dc.SetTextForeground(wxSystemSettings::GetColour(m_bSpecial ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                    : wxSYS_COLOUR_BTNTEXT));
        // Centres the caption vertically: in a bar 22 high, text 14 high starts at y = 4.
        const wxSize extent = dc.GetTextExtent(m_strCaption);
        dc.DrawText(m_strCaption, kMargin, (GetClientSize().y - extent.y) / 2);
    }

    wxString m_strCaption;
    bool m_bSpecial;
};

}  // namespace

CTaskPane::CTaskPane() = default;

// The window is a child of the frame and may outlive this object, so its back pointer is cleared;
// its handlers then do nothing with the pane.
CTaskPane::~CTaskPane() {
    if (CTaskPaneWindow* window = PaneWindow())
        window->m_pane = nullptr;
}

// The downcast holds because Create is the only place that sets m_window. Gives null before Create
// and after the window is destroyed.
CTaskPaneWindow* CTaskPane::PaneWindow() const {
    return static_cast<CTaskPaneWindow*>(m_window.get());
}

bool CTaskPane::Create(wxWindow* frame) {
    auto* window = new CTaskPaneWindow(this);
    if (!window->Create(frame)) {
        // No parent has taken the window over at this point, so it is deleted directly.
        delete window;
        return false;
    }
    m_window = window;
    m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    CreatePages(window);
    OnPaneCreated();
    return true;
}

void CTaskPane::CreatePages(wxWindow* window) {
    // In the order of the slots; the other slots get their pages with their kinds.
    AddPage(EPropertyPage::TextAppearance, new CDynamicTextProDlg(window));
    AddPage(EPropertyPage::BarcodeField, new CTextFieldProDlg(window, CardObjectDynamicBarCode));
    AddPage(EPropertyPage::TextField, new CTextFieldProDlg(window, CardObjectDynamicText));
    AddPage(EPropertyPage::TextInput, new CStaticTextInputProDlg(window));
    AddPage(EPropertyPage::ImageField, new CImageFieldPro(window));
    AddPage(EPropertyPage::Help, new CHelpProDlg(window));
    AddPage(EPropertyPage::PictureSource, new CStaticGetImageDlg(window));
    AddPage(EPropertyPage::ColorCorrection, new CStaticColorPropertyDlg(window));
}

// The page is a child of the pane's window, which destroys it; only a weak reference is kept here.
// It stays hidden until Render places it.
void CTaskPane::AddPage(EPropertyPage slot, CDialogProEx* page) {
    page->Hide();
    page->SetEditSink(&m_editSink);
    page->SetCommandTarget(&m_commandTarget);
    m_pageWindows.at(static_cast<size_t>(slot)) = page;
    // The cast to wxWindow comes before the pointer becomes a handle, because WindowOf casts the
    // handle straight back to wxWindow and ItemHeight compares the same address.
    SetPageWindow(slot, static_cast<const wxWindow*>(page));
}

wxWindow* CTaskPane::GetWindow() const {
    return m_window.get();
}

CDialogProEx* CTaskPane::GetPage(EPropertyPage page) const {
    return m_pageWindows.at(static_cast<size_t>(page)).get();
}

// Hands the selection to the pages of this mode's groups and skips slots that have no page.
// Without a document the database context is left as it was. SetObject comes last, when context
// and selection are already in place.
void CTaskPane::LoadPages(int mode, CBaseObject* first) {
    CVellinoDoc* doc = CDocumentEditSink::DocumentOf(first);
    for (const SPageGroup& group : PageSetGroups(mode)) {
        if (CDialogProEx* page = GetPage(group.page)) {
            if (doc)
                page->SetDatabaseContext(&doc->m_boundTable, &doc->m_dbInfo, &doc->m_photoTable);
            page->SetSelection(&m_sameType);
            page->SetObject(first);
        }
    }
}

// The page number is ignored: the groups shown follow from the selection.
void CTaskPane::ShowObjectProperties(CPtrArray* selection, int) {
    CTaskPaneGroups::ShowObjectProperties(selection);
}

void CTaskPane::AddDateInputGroup(wxWindow* input, const CString& field) {
    AddInput(input, field);
}

void CTaskPane::AddEditInputGroup(wxWindow* input, const CString& field) {
    AddInput(input, field);
}

void CTaskPane::AddInput(wxWindow* input, const CString& field) {
    if (input->GetParent() != GetWindow())
        input->Reparent(GetWindow());
    input->SetFont(m_font);
    input->Refresh();
    // Recorded before the group is added, so that a Render set off by AddInputGroup already finds
    // the input's weak reference.
    m_inputs.push_back({input, input});
    AddInputGroup(input, field);
}

// The button sends its own id to the frame as a command, so the pane needs no handler for it.
wxButton* CTaskPane::MakeButton(int id, const char* text) {
    auto* button = new wxButton(GetWindow(), id, CString::FromUTF8(text));
    button->Bind(wxEVT_BUTTON,
                 [button](wxCommandEvent&) { SendFrameCommand(button, button->GetId()); });
    return button;
}

// The button is made only when the base call returns true. The Render at the end is needed because
// one run during that call would have found m_btnSave null and left the item out.
void CTaskPane::AddSaveGroup() {
    if (CTaskPaneGroups::AddSaveGroup()) {
        m_btnSave = MakeButton(ID_RECORD_SAVE, "保存当前修改");
        m_btnSave->SetToolTip(CString::FromUTF8("对当前修改的数据进行保存"));
    }
    Render();
}

void CTaskPane::AddImageImportGroup() {
    if (CTaskPaneGroups::AddImageImportGroup())
        m_btnImageImport = MakeButton(ID_IMPORT_PHOTO_FILE, "图像导入");
    Render();
}

void CTaskPane::ToggleGroup(int group) {
    SetGroupCollapsed(group, !Groups().at(static_cast<size_t>(group)).bCollapsed);
}

// Climbs from the control through its parents until it meets a page or the pane's window. A null
// object, or one that is not a window, gives false.
bool CTaskPane::IsPageControl(const wxObject* object) const {
    for (auto* window = wxDynamicCast(object, wxWindow); window && window != GetWindow();
         window = window->GetParent())
        for (const wxWeakRef<CDialogProEx>& page : m_pageWindows)
            if (page && window == page.get())
                return true;
    return false;
}

// A page listed at 120 whose best height is 150 gets 150. Render uses this both for a group's
// total and for placing its items, so the two agree.
int CTaskPane::ItemHeight(const SGroupItem& item) const {
    // The controls of this toolkit stand taller than the page heights were made for: a
    // page is never cut off.
    for (const wxWeakRef<CDialogProEx>& page : m_pageWindows)
        if (page && item.window == static_cast<const wxWindow*>(page.get()))
            return std::max(item.nHeight, page->GetBestSize().y);
    return item.nHeight;
}

// The two button handles are tested first because they stand for buttons that may not be made yet.
// Inputs go through their weak reference, giving null once destroyed; any other handle must be a
// live wxWindow.
wxWindow* CTaskPane::WindowOf(WindowHandle handle) const {
    if (handle == SaveButton())
        return m_btnSave;
    if (handle == ImageImportButton())
        return m_btnImageImport;
    // The production view destroys its inputs while the pane still lists them.
    const auto input = std::find_if(m_inputs.begin(), m_inputs.end(),
                                    [handle](const SInput& i) { return i.handle == handle; });
    if (input != m_inputs.end())
        return input->window.get();
    return static_cast<wxWindow*>(const_cast<void*>(handle));
}

void CTaskPane::Render() {
    CTaskPaneWindow* window = PaneWindow();
    if (!window)
        return;
    for (wxWindow* header : window->m_headers)
        header->Destroy();
    window->m_headers.clear();

    // Windows outside every open group stay hidden; those inside follow the model.
    std::vector<wxWindow*> placed;
    const wxSize client = window->GetClientSize();
    const int width = client.x;
    int top = 0;
    int bottom = client.y;
    // Top groups grow down from 0 and bottom groups up from the client height. An open top group
    // with one item of 100 takes 22 + 100 + 6 = 128: header at 0, item at 25, next group at 128. A
    // folded bottom group in a client height of 400 sits at 378.
    const auto place = [&](int index, const SGroup& group, bool atBottom) {
        int height = kHeaderHeight;
        if (!group.bCollapsed)
            for (const SGroupItem& item : group.items)
                height += ItemHeight(item) + kMargin;
        int y = top;
        if (atBottom) {
            bottom -= height;
            y = bottom;
        } else
            top += height;
        auto* header = new CGroupHeader(window, group, index);
        header->SetSize(0, y, width, kHeaderHeight);
        window->m_headers.push_back(header);
        y += kHeaderHeight + kMargin / 2;
        if (group.bCollapsed)
            return;
        for (const SGroupItem& item : group.items) {
            wxWindow* hosted = WindowOf(item.window);
            if (!hosted)
                continue;
            const int height = ItemHeight(item);
            hosted->SetSize(kMargin, y, width - 2 * kMargin, height);
            if (IsShown(item.window))
                placed.push_back(hosted);
            y += height + kMargin;
        }
    };
    for (size_t i = 0; i < Groups().size(); ++i)
        if (!Groups()[i].bAtBottom)
            place(static_cast<int>(i), Groups()[i], false);
    // Runs backwards so that the last bottom group lies lowest and the groups still read in list
    // order.
    for (size_t i = Groups().size(); i-- > 0;)
        if (Groups()[i].bAtBottom)
            place(static_cast<int>(i), Groups()[i], true);

    // Gathers every window that might be visible from an earlier layout. Duplicates do no harm,
    // since Show gives the same result twice, and nulls are skipped.
    std::vector<wxWindow*> known{m_btnSave, m_btnImageImport};
    for (WindowHandle handle : HostedWindows())
        known.push_back(WindowOf(handle));
    for (const wxWeakRef<CDialogProEx>& page : m_pageWindows)
        known.push_back(page.get());
    for (const SGroup& group : Groups())
        for (const SGroupItem& item : group.items)
            known.push_back(WindowOf(item.window));
    for (wxWindow* hosted : known)
        if (hosted)
            hosted->Show(std::find(placed.begin(), placed.end(), hosted) != placed.end());

    // A window without a manager, or not managed as a pane, is left alone. Update can resize the
    // window and so enter Render again; the caption then already matches, which ends the
    // recursion.
    if (wxAuiManager* manager = wxAuiManager::GetManager(window)) {
        wxAuiPaneInfo& info = manager->GetPane(window);
        if (info.IsOk() && info.caption != Caption()) {
            info.Caption(Caption());
            manager->Update();
        }
    }
    window->Refresh();
}
