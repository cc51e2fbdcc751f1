#pragma once
// A transaction for the length of a scope: begun where the engine has one, undone when
// the scope ends before Commit. Without one the statements are kept one by one.

#include "platform/data/AdoPointers.h"

class CTransactionScope {
public:
    // ddl: the statements change tables, so only an engine whose table changes are
    // transactional takes part.
    CTransactionScope(const _ConnectionPtr& connection, bool ddl);
    ~CTransactionScope();
    CTransactionScope(const CTransactionScope&) = delete;
    CTransactionScope& operator=(const CTransactionScope&) = delete;

    bool Active() const { return m_active; }
    // Raises when the commit fails; the transaction is then rolled back.
    void Commit();

private:
    _ConnectionPtr m_connection;
    bool m_active = false;
};
