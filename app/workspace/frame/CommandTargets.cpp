/*
 * Looks for a handler without sending an event, so asking has no side effect on the target.
 * HandlesEvent searches the static tables first and the run-time entries second, and both searches
 * judge an entry by EntryMatches. AnyHandlesCommand repeats this for menu events over a list of
 * targets and stops at the first match.
 */
#include "app/workspace/frame/CommandTargets.h"

namespace {

bool EntryMatches(int entryType, int first, int last, wxEventType type, int id) {
    if (entryType != type || first == wxID_ANY)
        return false;  // catch-all entries answer everything, so they tell nothing
    // Without a last id the entry names a single id; otherwise both ends count, so 10 to 12
    // matches 10, 11 and 12.
    return last == wxID_ANY ? id == first : first <= id && id <= last;
}

// The tables are protected members of every handler; they are read only here.
struct CTableReader : wxEvtHandler {
    static const wxEventTable* StaticTable(const wxEvtHandler& target) {
        // A member pointer formed through the derived class may name the protected member, yet
        // applies to any handler. The call stays virtual and returns the table of the target's own
        // class.
        return (target.*&CTableReader::GetEventTable)();
    }
    static const DynamicEvents* BoundEvents(const wxEvtHandler& target) {
        return target.*&CTableReader::m_dynamicEvents;
    }
};

bool StaticTableHandles(const wxEvtHandler& target, wxEventType type, int id) {
    // An entry without a function ends each table; baseTable then leads to the parent class.
    for (const wxEventTable* table = CTableReader::StaticTable(target); table;
         table = table->baseTable)
        for (const wxEventTableEntry* e = table->entries; e->m_fn; ++e)
            if (EntryMatches(e->m_eventType, e->m_id, e->m_lastId, type, id))
                return true;
    return false;
}

bool BoundHandles(const wxEvtHandler& target, wxEventType type, int id) {
    const auto* bound = CTableReader::BoundEvents(target);
    if (!bound)
        return false;
    for (const wxDynamicEventTableEntry* e : *bound)
        if (e && EntryMatches(e->m_eventType, e->m_id, e->m_lastId, type, id))
            return true;
    return false;
}

}  // namespace

bool HandlesEvent(const wxEvtHandler& target, wxEventType type, int id) {
    return StaticTableHandles(target, type, id) || BoundHandles(target, type, id);
}

bool AnyHandlesCommand(std::initializer_list<const wxEvtHandler*> targets, int id) {
    for (const wxEvtHandler* target : targets)
        if (target && HandlesEvent(*target, wxEVT_MENU, id))
            return true;
    return false;
}
