#pragma once
// Secrets in the desktop's Secret Service (GNOME Keyring, KWallet), one item per key.

#include <memory>

#include "platform/devices/SecretStore.h"

class CSecretServiceStore : public ISecretStore {
public:
    // A store when a session bus runs and the Secret Service answers on it; else null.
    static std::unique_ptr<CSecretServiceStore> Connect();

    bool Store(const CString& key, const CString& secret) override;
    bool Remove(const CString& key) override;
    std::optional<CString> Lookup(const CString& key) override;

private:
    CSecretServiceStore() = default;
};
