/*
 * Keeps the entries a field list offers and, on a new text or a pick, sets the index, name and
 * both flags together, so that a page can tell an existing column from a new one when it applies.
 */
#include "app/properties/FieldEntryList.h"

CFieldEntryList::CFieldEntryList(const char* firstEntry)
    : m_entries{{CString::FromUTF8(firstEntry), -1}} {}

void CFieldEntryList::Reset() {
    // Index, name and flags are left untouched.
    m_entries.resize(1);
}

int CFieldEntryList::Find(const CString& name) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name.CmpNoCase(name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<CString> CFieldEntryList::Names() const {
    std::vector<CString> names;
    for (const SFieldEntry& entry : m_entries)
        names.push_back(entry.name);
    return names;
}

void CFieldEntryList::OnText(const CString& text) {
    // A Reset can leave the index beyond the end, so the range is checked before Picked(), which
    // would throw.
    if (m_nIndex >= 0 && m_nIndex < static_cast<int>(m_entries.size()) && Picked().name == text)
        return;
    m_strName = text;
    m_nIndex = -1;
    m_byNameTyped = 1;
    m_byColumnState = ColumnNew;
}

bool CFieldEntryList::OnSelected(int index) {
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return false;
    m_nIndex = index;
    m_strName = Picked().name;
    const bool first = index == 0;
    m_byNameTyped = first ? 1 : 0;
    m_byColumnState = first ? ColumnNew : ColumnExisting;
    return true;
}

bool CFieldEntryList::IsExistingPicked() const {
    return !m_byNameTyped && m_nIndex > 0 && m_nIndex < static_cast<int>(m_entries.size());
}
