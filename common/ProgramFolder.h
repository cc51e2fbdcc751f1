#pragma once

#include "platform/core/CString.h"

// The folder of the running executable with its trailing "/": every file the program
// keeps beside itself is this folder plus a relative path.
CString GetExeFolder();
