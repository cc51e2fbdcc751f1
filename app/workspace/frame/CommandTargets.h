#pragma once
// Whether a command target has a handler for a command: read from the target's own event
// tables (its class's static table with its bases', and what was bound at run time), so
// that a handler added anywhere in the routing chain enables its command by itself.

#include <wx/event.h>

#include <initializer_list>

bool HandlesEvent(const wxEvtHandler& target, wxEventType type, int id);

// True when one of the targets (null ones are passed over) handles the command.
bool AnyHandlesCommand(std::initializer_list<const wxEvtHandler*> targets, int id);

// Commands whose update handlers the catch-all answers: every id of ours, none of
// wx's own range (dialog buttons and stock items) and no window's generated id.
constexpr bool IsProgramCommandId(int id) {
    return id > 0 && id <= 0x7FFF && (id < wxID_LOWEST || id > wxID_HIGHEST);
}
