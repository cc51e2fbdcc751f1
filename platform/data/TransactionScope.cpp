/*
 * Holds one transaction on a connection from the constructor until Commit or the destructor ends
 * it; m_active, set only once BeginTrans has returned, tells both whether there is anything left
 * to end.
 */
#include "platform/data/TransactionScope.h"

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"

CTransactionScope::CTransactionScope(const _ConnectionPtr& connection, bool ddl)
    : m_connection(connection) {
    if (!connection->HasTransactions() || (ddl && !connection->Dialect().TransactionalDdl()))
        return;
    connection->BeginTrans();
    m_active = true;
}

CTransactionScope::~CTransactionScope() {
    if (!m_active)
        return;
    try {
        m_connection->RollbackTrans();
    } catch (const _com_error&) {
        // The engine ended the transaction itself: nothing is left to undo.
    }
}

void CTransactionScope::Commit() {
    if (!m_active)
        return;
    // Cleared before CommitTrans, so that after a failed commit the destructor does not roll back
    // a second time.
    m_active = false;
    try {
        m_connection->CommitTrans();
    } catch (const _com_error&) {
        try {
            m_connection->RollbackTrans();
        } catch (const _com_error&) {
            // Already ended by the failed commit.
        }
        throw;
    }
}
