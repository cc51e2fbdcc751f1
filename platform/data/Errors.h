#pragma once
// The connection's Errors collection: the provider's texts of the last failure, in the
// order the provider reported them.

#include <memory>
#include <vector>

#include "platform/core/CString.h"

class Error {
public:
    Error(const CString& description, const CString& sqlState, long nativeError,
          const CString& source)
        : m_description(description),
          m_sqlState(sqlState),
          m_nativeError(nativeError),
          m_source(source) {}

    CString GetDescription() const { return m_description; }
    CString GetSQLState() const { return m_sqlState; }
    long GetNativeError() const { return m_nativeError; }
    CString GetSource() const { return m_source; }

private:
    CString m_description;
    CString m_sqlState;
    long m_nativeError;
    CString m_source;
};
using ErrorPtr = std::shared_ptr<Error>;

class Errors {
public:
    long GetCount() const { return static_cast<long>(m_items.size()); }
    // Null for an index outside the collection.
    ErrorPtr GetItem(long index) const;
    void Clear() { m_items.clear(); }
    void Add(ErrorPtr error) { m_items.push_back(std::move(error)); }

private:
    std::vector<ErrorPtr> m_items;
};
using ErrorsPtr = std::shared_ptr<Errors>;
