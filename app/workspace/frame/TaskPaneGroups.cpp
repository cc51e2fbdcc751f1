/*
 * Keeps the content of a pane as plain data: groups holding window handles with their heights, a
 * caption, and a separate list of hidden handles that decides what is visible. Nested operations
 * share one CChange counter, so OnChanged comes once, when the outermost of them ends. A selection
 * enters through ShowObjectProperties, which turns the first object's type into a page set,
 * rebuilds the groups if that set differs from m_nPageSet, and passes the object to LoadPages.
 * With nothing to show, the pane falls back to a single empty group. The production calls add
 * input and button groups, which ResetPane takes away again.
 */
#include "app/workspace/frame/TaskPaneGroups.h"

#include <algorithm>
#include <utility>

#include "objects/BaseObject.h"

namespace {

constexpr const char* kPropertyCaption = "对象属性栏";
constexpr const char* kDataInputCaption = "数据输入";
constexpr const char* kDataInputPaneCaption = "数据输入栏";
constexpr const char* kEmptyGroup = "对象属性";

// Only the addresses of these two count, as handles for Show and IsShown. They hold equal values,
// so they must remain two separate objects.
const char kSaveButtonTag = 0;
const char kImageImportButtonTag = 0;

}  // namespace

CTaskPaneGroups::WindowHandle CTaskPaneGroups::SaveButton() {
    return &kSaveButtonTag;
}

CTaskPaneGroups::WindowHandle CTaskPaneGroups::ImageImportButton() {
    return &kImageImportButtonTag;
}

int CTaskPaneGroups::AddGroup(const CString& caption, bool atBottom, bool special, int icon) {
    // The guard needs a name: an unnamed temporary would end on this line and report before the
    // group is added.
    const CChange change(*this);
    // The values follow the member order of SGroup, with false for bCollapsed, so a member
    // inserted there shifts them.
    m_groups.push_back({caption, atBottom, special, false, icon, {}});
    m_nLastGroup = static_cast<int>(m_groups.size()) - 1;
    return m_nLastGroup;
}

void CTaskPaneGroups::AddWindow(int group, WindowHandle window, int height) {
    const CChange change(*this);
    // A bad index throws std::out_of_range; -1 does so too, as it becomes a huge size_t.
    m_groups.at(static_cast<size_t>(group)).items.push_back({window, height});
    // The window may still be in m_hidden, as a page is from SetPageWindow or HideAllPages.
    Show(window, true);
}

void CTaskPaneGroups::RemoveAllGroups() {
    const CChange change(*this);
    m_groups.clear();
    // Indices returned by AddGroup before this are void; numbering starts again at 0.
    m_nLastGroup = -1;
}

void CTaskPaneGroups::SetGroupCollapsed(int group, bool collapsed) {
    const CChange change(*this);
    m_groups.at(static_cast<size_t>(group)).bCollapsed = collapsed;
}

void CTaskPaneGroups::CollapseAllGroups() {
    const CChange change(*this);
    for (SGroup& group : m_groups)
        group.bCollapsed = true;
}

bool CTaskPaneGroups::IsShown(WindowHandle window) const {
    // A handle that was never hidden counts as shown, whether or not a group holds it.
    return std::find(m_hidden.begin(), m_hidden.end(), window) == m_hidden.end();
}

// Keeps a handle in m_hidden at most once, so a single erase is enough to show it again and
// repeated calls change nothing.
void CTaskPaneGroups::Show(WindowHandle window, bool show) {
    const auto at = std::find(m_hidden.begin(), m_hidden.end(), window);
    if (show && at != m_hidden.end())
        m_hidden.erase(at);
    else if (!show && at == m_hidden.end())
        m_hidden.push_back(window);
}

void CTaskPaneGroups::OnPaneCreated() {
    const CChange change(*this);
    m_strCaption = CString::FromUTF8(kPropertyCaption);
    m_nPageSet = kNoPageSet;
    CollapseAllGroups();
}

void CTaskPaneGroups::SetPageWindow(EPropertyPage page, WindowHandle window) {
    m_pages.at(static_cast<size_t>(page)) = window;
    // A page starts hidden and becomes visible when BuildPageSet puts it into a group.
    Show(window, false);
}

CTaskPaneGroups::WindowHandle CTaskPaneGroups::PageWindow(EPropertyPage page) const {
    return m_pages.at(static_cast<size_t>(page));
}

void CTaskPaneGroups::HideAllPages() {
    const CChange change(*this);
    for (WindowHandle page : m_pages)
        if (page)
            Show(page, false);
}

void CTaskPaneGroups::ShowObjectProperties(const CPtrArray* selection) {
    const CChange change(*this);
    if (!selection || selection->IsEmpty()) {
        ShowEmptyGroup();
        return;
    }
    auto* first = static_cast<CBaseObject*>(selection->GetAt(0));
    // Refilled in place before LoadPages runs, since the pages point to this array. For types A,
    // B, A it ends up with the first and third objects.
    m_sameType.RemoveAll();
    for (void* item : *selection)
        if (static_cast<const CBaseObject*>(item)->m_byType == first->m_byType)
            m_sameType.Add(item);
    // A kind without pages must not leave the previous set live over a selection of
    // objects it was never loaded for.
    const int mode = PageSetOf(first->m_byType);
    if (HasPages(mode)) {
        // Within the same set the groups and their collapsed state stay, and only the loaded
        // object changes.
        if (m_nPageSet != mode)
            BuildPageSet(mode);
        LoadPages(mode, first);
    } else
        ShowEmptyGroup();
    m_strCaption = CString::FromUTF8(kPropertyCaption);
}

void CTaskPaneGroups::ShowEmptyGroup() {
    // The objects shown last may be gone (their document closed).
    m_sameType.RemoveAll();
    UnloadPages();
    // A pane emptied by the return to design builds the group again.
    if (m_nPageSet == kNoPageSet && !m_groups.empty())
        return;
    // The pages are hidden first because removing the groups would leave them shown.
    HideAllPages();
    RemoveAllGroups();
    AddGroup(CString::FromUTF8(kEmptyGroup), false, true);
    m_nPageSet = kNoPageSet;
}

// One page with a window is enough; a set without groups, or with only null slots, gives false.
bool CTaskPaneGroups::HasPages(int mode) const {
    const std::vector<SPageGroup>& groups = PageSetGroups(mode);
    return std::any_of(groups.begin(), groups.end(),
                       [this](const SPageGroup& group) { return PageWindow(group.page); });
}

void CTaskPaneGroups::BuildPageSet(int mode) {
    // Pages of the old set are hidden here, and AddWindow shows again those that the new set uses.
    HideAllPages();
    RemoveAllGroups();
    for (const SPageGroup& group : PageSetGroups(mode)) {
        // The pages later kinds of object need join their sets once they exist.
        if (WindowHandle page = PageWindow(group.page))
            AddWindow(AddGroup(CString::FromUTF8(group.caption), group.bAtBottom, group.bSpecial,
                               group.nIcon),
                      page, group.nHeight);
    }
    m_nPageSet = mode;
}

void CTaskPaneGroups::AddInputGroup(WindowHandle input, const CString& field) {
    const CChange change(*this);
    // AddGroup runs as an argument, so the group exists before AddWindow looks up its index.
    AddWindow(AddGroup(field), input, kInputHeight);
    m_strCaption = CString::FromUTF8(kDataInputCaption);
    // ResetPane walks this list to hide the inputs.
    m_hosted.push_back(input);
}

bool CTaskPaneGroups::AddSaveGroup() {
    const CChange change(*this);
    AddWindow(AddGroup(CString::FromUTF8("保存")), SaveButton(), kSaveHeight);
    // exchange returns the old flag while setting it: the first call gives true, later ones false,
    // though each adds a group. ResetPane leaves the flag alone, so the button is not made a
    // second time.
    return !std::exchange(m_bSaveButtonMade, true);
}

bool CTaskPaneGroups::AddImageImportGroup() {
    const CChange change(*this);
    AddWindow(AddGroup(CString::FromUTF8("图像导入")), ImageImportButton(), kImageImportHeight);
    m_strCaption = CString::FromUTF8(kDataInputCaption);
    return !std::exchange(m_bImageImportButtonMade, true);
}

void CTaskPaneGroups::EnterDataInput() {
    const CChange change(*this);
    m_strCaption = CString::FromUTF8(kDataInputPaneCaption);
}

void CTaskPaneGroups::ResetPane() {
    const CChange change(*this);
    RemoveAllGroups();
    m_strCaption = CString::FromUTF8(kPropertyCaption);
    for (WindowHandle window : m_hosted)
        Show(window, false);
    // Removed groups keep their windows shown, so the buttons are hidden here.
    Show(SaveButton(), false);
    Show(ImageImportButton(), false);
    m_nPageSet = kNoPageSet;
}
