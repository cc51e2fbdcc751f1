/*
 * Replaces the given errors with one Error per message, then throws with the first message's text,
 * or an empty one if there are none.
 */
#include "platform/data/ProviderError.h"

void RaiseProviderError(Errors& errors, HRESULT hr, const std::vector<ProviderMessage>& messages,
                        const CString& source) {
    errors.Clear();
    for (const auto& m : messages)
        errors.Add(std::make_shared<Error>(m.description, m.sqlState, m.nativeError, source));
    throw _com_error(hr, messages.empty() ? CString() : messages.front().description, source);
}
