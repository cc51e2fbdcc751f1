#pragma once
// What the task pane shows, without a widget: its caption, its groups with the windows
// they hold and their heights, which windows are shown, and the rules of the design and
// production states. Windows are opaque handles; the pane window draws this model.

#include <array>
#include <vector>

#include "app/properties/PropertyPageSets.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

class CBaseObject;

class CTaskPaneGroups {
public:
    virtual ~CTaskPaneGroups() = default;

    using WindowHandle = const void*;

    static constexpr int kInputHeight = 20;
    static constexpr int kSaveHeight = 25;
    static constexpr int kImageImportHeight = 20;

    struct SGroupItem {
        WindowHandle window;
        int nHeight;
    };
    struct SGroup {
        CString strCaption;
        bool bAtBottom = false;
        bool bSpecial = false;  // drawn in the pane's accent colour
        bool bCollapsed = false;
        int nIcon = 0;
        std::vector<SGroupItem> items;
    };

    // The two button windows the pane makes itself, named before they exist.
    static WindowHandle SaveButton();
    static WindowHandle ImageImportButton();

    // Returns the new group's index.
    int AddGroup(const CString& caption, bool atBottom = false, bool special = false, int icon = 0);
    void AddWindow(int group, WindowHandle window, int height);
    // Removing groups leaves their windows shown, as the docking kit does.
    void RemoveAllGroups();
    void SetGroupCollapsed(int group, bool collapsed);
    void CollapseAllGroups();

    const std::vector<SGroup>& Groups() const { return m_groups; }
    const CString& Caption() const { return m_strCaption; }
    bool IsShown(WindowHandle window) const;
    const std::vector<WindowHandle>& HostedWindows() const { return m_hosted; }

    // The window exists: the empty page set, no group.
    void OnPaneCreated();
    // A page slot's window, made once with the pane; a slot without one stays null.
    void SetPageWindow(EPropertyPage page, WindowHandle window);
    WindowHandle PageWindow(EPropertyPage page) const;
    // The page set of the first object's kind, its groups rebuilt only when the set
    // changes; a null selection, or a kind without a page yet, gets the empty group.
    void ShowObjectProperties(const CPtrArray* selection);
    void HideAllPages();
    void AddInputGroup(WindowHandle input, const CString& field);
    // Each returns true on the first call only, when the pane is to make the button.
    bool AddSaveGroup();
    bool AddImageImportGroup();
    // The data input state of card production.
    void EnterDataInput();
    // Back to design: no group, the hosted inputs and both buttons hidden, page set 0.
    void ResetPane();

    int m_nPageSet = -1;  // -1 no window, 0 the empty group, 1 to 9 a page set
    int m_nLastGroup = -1;
    // The selected objects of the first one's type code, in selection order; the pages
    // keep a pointer to this one array.
    CPtrArray m_sameType;

protected:
    // After every change, once the outermost operation is done.
    virtual void OnChanged() {}
    // The pages of a set show the first object, on every selection of the set's kind.
    virtual void LoadPages(int /*mode*/, CBaseObject* /*first*/) {}
    // The empty state: no page keeps an object.
    virtual void UnloadPages() {}

private:
    // Held by each operation, so that the nested ones report nothing of their own.
    class CChange {
    public:
        explicit CChange(CTaskPaneGroups& groups) : m_groups(groups) { ++m_groups.m_nChanging; }
        ~CChange() {
            if (--m_groups.m_nChanging == 0)
                m_groups.OnChanged();
        }
        CChange(const CChange&) = delete;
        CChange& operator=(const CChange&) = delete;

    private:
        CTaskPaneGroups& m_groups;
    };

    void Show(WindowHandle window, bool show);
    void ShowEmptyGroup();
    bool HasPages(int mode) const;
    void BuildPageSet(int mode);

    CString m_strCaption;
    std::vector<SGroup> m_groups;
    std::vector<WindowHandle> m_hosted;  // the production view's inputs; not owned
    std::vector<WindowHandle> m_hidden;
    std::array<WindowHandle, kPropertyPageCount> m_pages{};
    bool m_bSaveButtonMade = false;
    bool m_bImageImportButtonMade = false;
    int m_nChanging = 0;
};
