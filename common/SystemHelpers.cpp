/*
 * Wraps three system tasks: calling a library's registration entry, starting a service through
 * systemctl and unpacking a linked-in resource to disk.
 */
#include "common/SystemHelpers.h"

#include <fstream>

#include "platform/core/Arrays.h"
#include "platform/core/Resources.h"
#include "platform/devices/DynamicLibrary.h"
#include "platform/devices/Process.h"

BOOL RegisterDll(const CString& path) {
    CString file = path;
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (file.length() >= 2 && file.StartsWith("\"") && file.EndsWith("\""))
        file = file.Mid(1, file.length() - 2);
    CDynamicLibrary library;
    if (library.Load(file)) {
        using RegisterServer = long (*)();
        if (auto entry = library.Entry<RegisterServer>("DllRegisterServer"))
            entry();
    }
    return TRUE;
}

void ServiceStart(const CString& serviceName) {
    CStringArray enable;
    for (const char* a : {"systemctl", "enable", "--"})
        enable.Add(a);
    enable.Add(serviceName);
    // The start command is launched only when the enable command could be launched.
    if (!StartProcess(enable))
        return;
    CStringArray start;
    for (const char* a : {"systemctl", "start", "--"})
        start.Add(a);
    start.Add(serviceName);
    StartProcess(start);
}

BOOL res2file(const char* resourceName, const char* resourceType, const char* fileName) {
    const auto bytes = FindResource(resourceType, resourceName);
    if (!bytes)
        return FALSE;
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffer, so the stream state tested next also covers a late write
    // failure.
    out.close();
    return out ? TRUE : FALSE;
}
