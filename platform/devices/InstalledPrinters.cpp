#include "platform/devices/InstalledPrinters.h"

#include "platform/devices/DynamicLibrary.h"

namespace {

// libcups's own declarations; the destinations stay opaque here.
using GetDestsFn = int (*)(void** dests);
using FreeDestsFn = void (*)(int count, void* dests);

const char* const kCupsLibrary = "libcups.so.2";

}  // namespace

int CountInstalledPrinters() {
    // Loaded once and never unloaded: libcups keeps its settings for the life of the process.
    static const CDynamicLibrary* const cups = new CDynamicLibrary(kCupsLibrary);
    const auto getDests = cups->Entry<GetDestsFn>("cupsGetDests");
    const auto freeDests = cups->Entry<FreeDestsFn>("cupsFreeDests");
    if (!getDests || !freeDests)
        return 0;
    void* dests = nullptr;
    const int count = getDests(&dests);
    freeDests(count, dests);
    return count;
}
