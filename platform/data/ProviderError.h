#pragma once
// How a back end reports a failure: the provider's texts go onto the connection's
// Errors collection, replacing those of the failure before, and a _com_error is thrown.

#include <vector>

#include "platform/data/ComError.h"
#include "platform/data/Errors.h"

struct ProviderMessage {
    CString description;
    CString sqlState;
    long nativeError = 0;
};

[[noreturn]] void RaiseProviderError(Errors& errors, HRESULT hr,
                                     const std::vector<ProviderMessage>& messages,
                                     const CString& source);
