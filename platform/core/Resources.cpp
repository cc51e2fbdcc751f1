/*
 * Keeps a process-wide table from type and name to byte spans, guarded by a mutex.
 */
#include "platform/core/Resources.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

struct ResourceTable {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::span<const BYTE>> entries;
};

ResourceTable& Table() {
    // Built on first use, so registration from static initializers works in any order.
    static ResourceTable table;
    return table;
}

}  // namespace

void RegisterResource(std::string_view type, std::string_view name, std::span<const BYTE> bytes) {
    ResourceTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Copies the names but not the bytes; registering the same pair again replaces the earlier
    // span.
    t.entries[{std::string(type), std::string(name)}] = bytes;
}

std::optional<std::span<const BYTE>> FindResource(std::string_view type, std::string_view name) {
    ResourceTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find({std::string(type), std::string(name)});
    if (it == t.entries.end())
        return std::nullopt;
    return it->second;
}
