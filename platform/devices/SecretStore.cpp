/*
 * Holds the one secret store of the process and picks it on first request, with the file store as
 * fallback.
 */
#include "platform/devices/SecretStore.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretServiceStore.h"

namespace {

std::unique_ptr<ISecretStore>& Current() {
    static std::unique_ptr<ISecretStore> store;
    return store;
}

}  // namespace

CString DefaultSecretFile() {
    CString data;
    // A relative XDG_DATA_HOME is ignored like an unset one.
    if (!wxGetEnv("XDG_DATA_HOME", &data) || !wxFileName(data).IsAbsolute())
        data = wxGetHomeDir() + "/.local/share";
    return data + "/vellino/secrets";
}

ISecretStore& TheSecretStore() {
    std::unique_ptr<ISecretStore>& store = Current();
    if (!store) {
        store = CSecretServiceStore::Connect();
        if (!store)
            store = std::make_unique<CFileSecretStore>(DefaultSecretFile());
    }
    return *store;
}

void SetSecretStore(std::unique_ptr<ISecretStore> store) {
    // The previous store is destroyed here, so references from TheSecretStore end; installing null
    // makes the next call choose again.
    Current() = std::move(store);
}
