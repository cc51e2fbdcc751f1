#pragma once
// The help commands' files, in the "help" folder of the program folder.

#include "platform/core/CString.h"

// The path of the command's file; empty for a command without one (the about box).
CString HelpTopicPath(int commandId);
