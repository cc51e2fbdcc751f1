#pragma once

#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

class wxWindow;

// Lets the user pick a folder. Cancelling gives TRUE with out empty, as callers expect.
BOOL SelFolder(CString& out, const CString& title);

// The rectangle of the dialog's child control with that id, in the dialog's client
// coordinates; empty when there is no dialog or no such child.
CRect GetCtrlRect(wxWindow* dialog, int controlId);
