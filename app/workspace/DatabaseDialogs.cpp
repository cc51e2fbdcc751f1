/*
 * Keeps the program's one dialog service pointer; installing hands back the previous one, possibly
 * null.
 */
#include "app/workspace/DatabaseDialogs.h"

#include <utility>

namespace {

IDatabaseDialogs* g_dialogs = nullptr;

}  // namespace

IDatabaseDialogs* TheDatabaseDialogs() {
    return g_dialogs;
}

IDatabaseDialogs* InstallDatabaseDialogs(IDatabaseDialogs* dialogs) {
    return std::exchange(g_dialogs, dialogs);
}
