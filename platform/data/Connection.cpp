/*
 * Opens, tracks and closes the engine behind an ADO connection and routes statements to it. Open
 * gets the engine from the factory, and a non-null m_engine is what "open" means throughout.
 * Execute sends changes straight to the engine and wraps row-returning statements in a command and
 * a record set. Close shuts the tracked record sets before it drops the engine.
 */
#include "platform/data/Connection.h"

#include <algorithm>

#include "platform/data/BackendFactory.h"
#include "platform/data/ComError.h"
#include "platform/data/Command.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqlText.h"

Connection::Connection() : m_errors(std::make_shared<Errors>()) {}

Connection::~Connection() = default;

void Connection::Open(const CString& connect, const CString& user, const CString& password, long) {
    if (m_engine)
        ThrowComError(adErrObjectOpen, "Operation is not allowed when the object is open.");
    // Stored before the engine is opened, so the string stays available for another try if opening
    // throws; m_engine is then still null and the connection counts as closed.
    if (!connect.empty())
        m_connect = connect;
    m_engine = OpenDataEngine(m_connect, user, password, m_mode == adModeRead, *m_errors);
    // The engine has the last word: a read-only one forces adModeRead whatever was asked.
    // Otherwise an unset mode becomes adModeReadWrite and a chosen one stays.
    m_mode =
        m_engine->IsReadOnly() ? adModeRead : (m_mode == adModeUnknown ? adModeReadWrite : m_mode);
}

void Connection::Close() {
    if (!m_engine)
        ThrowComError(adErrObjectClosed, "Operation is not allowed when the object is closed.");
    // Record sets go first, while Engine() still works; after the reset it would raise. Those
    // already destroyed or closed are skipped.
    for (auto& weak : m_recordsets) {
        if (auto recordset = weak.lock(); recordset && recordset->GetState() == adStateOpen)
            recordset->Close();
    }
    m_recordsets.clear();
    m_engine.reset();
}

CString Connection::GetConnectionString() const {
    return m_engine ? m_engine->ConnectionString() : m_connect;
}

void Connection::PutConnectionString(const CString& connect) {
    if (m_engine)
        ThrowComError(adErrObjectOpen, "Operation is not allowed when the object is open.");
    m_connect = connect;
}

void Connection::PutMode(ConnectModeEnum mode) {
    if (m_engine)
        ThrowComError(adErrObjectOpen, "Operation is not allowed when the object is open.");
    m_mode = mode;
}

// The gate for work that needs an open connection: a closed one raises here instead of passing on
// a null engine.
IDataEngine& Connection::Engine() const {
    if (!m_engine)
        ThrowComError(adErrObjectClosed, "Operation is not allowed when the object is closed.");
    return *m_engine;
}

const CDialect& Connection::Dialect() const {
    return Engine().Dialect();
}

void Connection::Track(const _RecordsetPtr& recordset) {
    // Entries of destroyed record sets are dropped on each call, so a long-lived connection does
    // not pile them up. The list holds weak pointers and keeps no record set alive.
    std::erase_if(m_recordsets, [](const std::weak_ptr<Recordset>& w) { return w.expired(); });
    m_recordsets.push_back(recordset);
}

_RecordsetPtr Connection::Execute(const CString& text, long* recordsAffected, long options) {
    return Execute(text, {}, recordsAffected, options);
}

_RecordsetPtr Connection::Execute(const CString& text, const Parameters_t& params,
                                  long* recordsAffected, long options) {
    IDataEngine& engine = Engine();
    if ((options & adExecuteNoRecords) || !ReturnsRows(text)) {
        const long changed = engine.Execute(text, params);
        if (recordsAffected)
            *recordsAffected = changed;
        return nullptr;
    }
    // The record set opens from a command, so text and values are packed into one.
    // shared_from_this needs the connection to be owned by a shared_ptr, or it throws.
    auto command = std::make_shared<Command>();
    command->PutActiveConnection(shared_from_this());
    command->PutCommandText(text);
    // The names are empty because position alone ties a value to its "?"; the order must be kept.
    for (const auto& value : params)
        command->GetParameters()->Append(
            command->CreateParameter("", adVariant, adParamInput, 0, value));
    auto recordset = std::make_shared<Recordset>();
    recordset->Open(command, adOpenStatic, adLockReadOnly);
    if (recordsAffected)
        *recordsAffected = -1;
    return recordset;
}

_RecordsetPtr Connection::OpenSchema(SchemaEnum schema) {
    // Fetched before the schema is checked, so a closed connection reports that it is closed.
    IDataEngine& engine = Engine();
    if (schema != adSchemaTables)
        ThrowComError(adErrFeatureNotAvailable,
                      "Object or provider is not capable of performing requested operation.");
    std::vector<ColumnInfo> columns;
    for (const char* name : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"})
        columns.push_back(
            ColumnInfo{name, adVarWChar, 128, adFldMayBeNull | adFldIsNullable, "", ""});
    std::vector<std::vector<_variant_t>> rows;
    // The four values must follow the column order above; catalog and schema are always null.
    for (const auto& table : engine.Tables())
        rows.push_back({_variant_t::Null(), _variant_t::Null(), _variant_t(table.name),
                        _variant_t(table.type)});
    auto recordset = std::make_shared<Recordset>();
    recordset->OpenRows(shared_from_this(), std::move(columns), std::move(rows));
    return recordset;
}

long Connection::BeginTrans() {
    Engine().BeginTrans();
    return 1;
}

void Connection::CommitTrans() {
    Engine().CommitTrans();
}

void Connection::RollbackTrans() {
    Engine().RollbackTrans();
}
