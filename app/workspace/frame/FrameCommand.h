#pragma once
// Ribbon and pane controls speak to the program as menu commands do: a wxEVT_MENU with
// the command id, sent to the frame, whose routing reaches view, document and application.

class wxWindow;

// Sends command `id` to the top-level window of `source`; false when nothing handled it.
bool SendFrameCommand(wxWindow* source, int id);
