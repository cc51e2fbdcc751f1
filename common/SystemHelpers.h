#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// Loads the control file at path (one pair of enclosing quotes removed, as the
// registration command takes it) and calls its "DllRegisterServer" entry when it has
// one. No registration process exists on this platform, so the result is always TRUE.
BOOL RegisterDll(const CString& path);

// Enables the system service, then starts it; neither is waited for. The name goes to
// the service manager as one argument and cannot add commands or options.
void ServiceStart(const CString& serviceName);

// Writes the bytes of a linked-in resource into the file (created or truncated).
BOOL res2file(const char* resourceName, const char* resourceType, const char* fileName);
