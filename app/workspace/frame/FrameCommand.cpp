/*
 * Delivers the command synchronously, so its handlers have finished by the time the caller gets
 * the result.
 */
#include "app/workspace/frame/FrameCommand.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

bool SendFrameCommand(wxWindow* source, int id) {
    wxWindow* frame = wxGetTopLevelParent(source);
    if (!frame)
        return false;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(source);
    return frame->ProcessWindowEvent(command);
}
