#pragma once
// Where connection passwords are kept instead of in documents: the desktop's Secret
// Service when one answers, otherwise a file that only the user can read.

#include <memory>
#include <optional>

#include "platform/core/CString.h"

class ISecretStore {
public:
    virtual ~ISecretStore() = default;

    // Each returns false when the store could not be written.
    virtual bool Store(const CString& key, const CString& secret) = 0;
    virtual bool Remove(const CString& key) = 0;
    virtual std::optional<CString> Lookup(const CString& key) = 0;
};

// $XDG_DATA_HOME/vellino/secrets, or under ~/.local/share.
CString DefaultSecretFile();

// The store of the process, chosen at first use; tests install their own.
ISecretStore& TheSecretStore();
void SetSecretStore(std::unique_ptr<ISecretStore> store);
