#pragma once
// Secrets in a file of mode 0600 in a folder of mode 0700, one "key secret" line each
// (both hex-encoded). Every change rewrites the file beside itself and renames it over.

#include "platform/devices/SecretStore.h"

class CFileSecretStore : public ISecretStore {
public:
    explicit CFileSecretStore(const CString& path) : m_path(path.utf8_string()) {}

    bool Store(const CString& key, const CString& secret) override;
    bool Remove(const CString& key) override;
    std::optional<CString> Lookup(const CString& key) override;

private:
    std::string m_path;
};
