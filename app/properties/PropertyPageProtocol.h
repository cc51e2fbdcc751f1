#pragma once
// What every property page does with the objects it shows, kept apart from its window:
// the object shown, the same-type selection the host hands it, the hosted flag with its
// container, and the apply protocol that ends each edit in one recorded step.

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

class CBaseObject;
class CTableInfo;
class CDBInfo;

// Where a page's edits are recorded: the program's is the document's one edit step.
class IPageEditSink {
public:
    virtual ~IPageEditSink() = default;
    // The card of the object's view is drawn again.
    virtual void Redraw(CBaseObject* shown) = 0;
    // One undo step of the object's document, which is then modified.
    virtual void SaveUndoStep(CBaseObject* shown) = 0;
};

// A modal property dialog that hosts a page: an applied page ends it with OK.
class IPageContainer {
public:
    virtual ~IPageContainer() = default;
    virtual void OnOK() = 0;
};

// The main frame as pages see it: the commands it routes to the active design view.
class IPageCommandTarget {
public:
    virtual ~IPageCommandTarget() = default;
    virtual void SendCommand(int id) = 0;
};

class CPropertyPageProtocol {
public:
    // kind: the type codes the page edits; a page writes into no object of another kind.
    explicit CPropertyPageProtocol(std::initializer_list<BYTE> kinds);

    void SetObject(CBaseObject* object) { m_pObject = object; }
    // The loaded object when it is of the page's kind, else null.
    CBaseObject* ShownOfKind() const;
    BOOL IsOfKind(const CBaseObject* object) const;

    // Applying a change: nothing without an object shown; write into every object of
    // the selection (or the object shown when there is none) that is of the page's
    // kind and of the shown object's type code, Update each, redraw, then record the
    // step. write returns whether the object's value really changed; with
    // onlyWhenChanged the step is recorded only then. Returns how many were written.
    int Apply(const std::function<bool(CBaseObject&)>& write, bool onlyWhenChanged = false);
    // The same for the object shown alone.
    int ApplyToShown(const std::function<bool(CBaseObject&)>& write, bool onlyWhenChanged = false);
    // The end of every edit: the container's OK when hosted, else one undo step.
    void Record();
    // The card of the object shown is drawn again.
    void RedrawOnly();
    void SendCommand(int id);

    // The objects an edit walks, in array order.
    std::vector<CBaseObject*> Targets() const;

    CPtrArray* m_pSelection = nullptr;
    BOOL m_bHosted = FALSE;
    // Off on pages that never end a hosting dialog (the text appearance page).
    bool m_bEndsContainer = true;
    IPageContainer* m_pContainer = nullptr;
    IPageEditSink* m_pEditSink = nullptr;
    IPageCommandTarget* m_pCommands = nullptr;
    // The field binding pages' database context, set by the host.
    CTableInfo* m_pBoundTable = nullptr;
    CDBInfo* m_pDBInfo = nullptr;
    CTableInfo* m_pPhotoTable = nullptr;

private:
    int ApplyTo(const std::vector<CBaseObject*>& objects,
                const std::function<bool(CBaseObject&)>& write, bool onlyWhenChanged);
    int WriteInto(const std::vector<CBaseObject*>& objects,
                  const std::function<bool(CBaseObject&)>& write, bool& changed);

    std::vector<BYTE> m_kinds;
    CBaseObject* m_pObject = nullptr;
};
