#pragma once

#include "platform/core/CString.h"

// The folder of the running executable with its trailing "/": every file the program
// keeps beside itself is this folder plus a relative path.
CString GetExeFolder();

// Puts the program folder elsewhere (tests keep the program's files in a folder of their
// own); an empty folder gives the executable's again. Returns the folder it replaces.
CString SetExeFolder(const CString& folder);
