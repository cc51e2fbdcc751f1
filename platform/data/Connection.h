#pragma once
// An ADO connection: opened from a connection string, which chooses the back end.

#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/data/AdoPointers.h"
#include "platform/data/AdoTypes.h"
#include "platform/data/DataEngine.h"
#include "platform/data/Errors.h"

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // An empty connect argument opens with the ConnectionString property.
    void Open(const CString& connect = CString(), const CString& user = CString(),
              const CString& password = CString(), long options = 0);
    void Close();
    long GetState() const { return m_engine ? adStateOpen : adStateClosed; }

    // The string as given before opening; the provider's expanded form once open.
    CString GetConnectionString() const;
    void PutConnectionString(const CString& connect);
    ConnectModeEnum GetMode() const { return m_mode; }
    void PutMode(ConnectModeEnum mode);

    // Runs command text; a statement that returns rows gives an open record set, any
    // other gives null (adExecuteNoRecords never gives one).
    _RecordsetPtr Execute(const CString& text, long* recordsAffected = nullptr,
                          long options = adCmdText);
    // Positional parameters for statements built with "?".
    _RecordsetPtr Execute(const CString& text, const Parameters_t& params, long* recordsAffected,
                          long options);
    _RecordsetPtr OpenSchema(SchemaEnum schema);

    // ADO's transactions, one at a time: BeginTrans gives the nesting level, 1. Excel
    // workbooks and Access files have none and raise adErrFeatureNotAvailable.
    bool HasTransactions() const { return Engine().HasTransactions(); }
    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    ErrorsPtr GetErrors() const { return m_errors; }
    // The statement forms of the connected engine.
    const CDialect& Dialect() const;

    // For the record sets and commands of this connection; raises when it is closed.
    IDataEngine& Engine() const;
    void Track(const _RecordsetPtr& recordset);

private:
    std::unique_ptr<IDataEngine> m_engine;
    CString m_connect;
    ConnectModeEnum m_mode = adModeUnknown;
    ErrorsPtr m_errors;
    std::vector<std::weak_ptr<Recordset>> m_recordsets;
};
