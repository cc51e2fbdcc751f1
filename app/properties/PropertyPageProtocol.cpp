/*
 * Carries one edit from a page to its objects: the targets are gathered, filtered by type and
 * written, the card is redrawn, and Record closes the edit with one step however many objects it
 * touched. The object, selection, sink, container and command target are plain pointers that this
 * code never deletes, so their owners must keep them alive while the page can still be used.
 */
#include "app/properties/PropertyPageProtocol.h"

#include <algorithm>

#include "objects/BaseObject.h"

CPropertyPageProtocol::CPropertyPageProtocol(std::initializer_list<BYTE> kinds) : m_kinds(kinds) {}

BOOL CPropertyPageProtocol::IsOfKind(const CBaseObject* object) const {
    return object && std::find(m_kinds.begin(), m_kinds.end(), object->m_byType) != m_kinds.end();
}

CBaseObject* CPropertyPageProtocol::ShownOfKind() const {
    return IsOfKind(m_pObject) ? m_pObject : nullptr;
}

std::vector<CBaseObject*> CPropertyPageProtocol::Targets() const {
    std::vector<CBaseObject*> out;
    // Without a list the shown object is the target, null included, which WriteInto's kind test
    // drops. A list that exists but is empty gives no targets, so nothing is written or recorded.
    if (!m_pSelection) {
        out.push_back(m_pObject);
        return out;
    }
    for (void* item : *m_pSelection)
        out.push_back(static_cast<CBaseObject*>(item));
    return out;
}

int CPropertyPageProtocol::WriteInto(const std::vector<CBaseObject*>& objects,
                                     const std::function<bool(CBaseObject&)>& write,
                                     bool& changed) {
    changed = false;
    // The selection may have moved on to other objects than the page was loaded for
    // (a Select All starts with the background): only the page's own kind is written.
    const CBaseObject* shown = ShownOfKind();
    if (!shown)
        return 0;
    int written = 0;
    for (CBaseObject* object : objects) {
        // A page may accept two kinds, yet one edit writes only one: with a static barcode shown,
        // static texts in the selection are skipped.
        if (!IsOfKind(object) || object->m_byType != shown->m_byType)
            continue;
        if (write(*object))
            changed = true;
        // The mark, the Update and the count do not depend on write's answer, which decides only
        // whether a step is recorded under onlyWhenChanged.
        object->m_bModified = 1;
        object->Update();
        ++written;
    }
    return written;
}

int CPropertyPageProtocol::Apply(const std::function<bool(CBaseObject&)>& write,
                                 bool onlyWhenChanged) {
    return ApplyTo(Targets(), write, onlyWhenChanged);
}

int CPropertyPageProtocol::ApplyToShown(const std::function<bool(CBaseObject&)>& write,
                                        bool onlyWhenChanged) {
    return ApplyTo({m_pObject}, write, onlyWhenChanged);
}

int CPropertyPageProtocol::ApplyTo(const std::vector<CBaseObject*>& objects,
                                   const std::function<bool(CBaseObject&)>& write,
                                   bool onlyWhenChanged) {
    if (!m_pObject)
        return 0;
    bool changed = false;
    const int written = WriteInto(objects, write, changed);
    if (written == 0)
        return 0;
    RedrawOnly();
    if (changed || !onlyWhenChanged)
        Record();
    return written;
}

void CPropertyPageProtocol::Record() {
    // With m_bEndsContainer off, even a hosted page falls through to the undo step.
    if (m_bHosted && m_pContainer && m_bEndsContainer) {
        m_pContainer->OnOK();
        return;
    }
    if (m_pEditSink)
        m_pEditSink->SaveUndoStep(m_pObject);
}

void CPropertyPageProtocol::RedrawOnly() {
    if (m_pEditSink && m_pObject)
        m_pEditSink->Redraw(m_pObject);
}

void CPropertyPageProtocol::SendCommand(int id) {
    if (m_pCommands)
        m_pCommands->SendCommand(id);
}
