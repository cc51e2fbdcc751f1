/*
 * Runs the data layer's statements over an ODBC connection and translates the driver's answers
 * into the provider's terms. The constructor connects and picks the dialect from the DBMS name.
 * Each operation then gets its own COdbcStatement from NewStatement, and failed ODBC calls go to
 * Fail, which raises their diagnostics. Query fills in column details from Catalog, a cache per
 * table that is dropped when the tables may have changed. Transactions are made by switching
 * auto-commit, with m_inTransaction telling whether the caller has one open.
 */
#include "platform/data/OdbcEngine.h"

#include <algorithm>

#include "platform/data/ColumnTypeMap.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DriverConnectString.h"
#include "platform/data/OdbcStatement.h"
#include "platform/data/OdbcText.h"
#include "platform/data/ProviderError.h"
#include "platform/data/SqlText.h"

namespace {

const CString kSource = "Microsoft OLE DB Provider for ODBC Drivers";

// ODBC takes non-const SQLWCHAR pointers, even for input. The string must outlive the call and
// keep its size.
SQLWCHAR* Wide(std::u16string& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

struct DbmsRow {
    const char* prefix;  // of SQL_DBMS_NAME
    DialectKind kind;
};

// Matched against the start of the name the driver reports; a name that fits no row leaves the
// dialect at DialectKind::Odbc.
constexpr DbmsRow kDbms[] = {
    {"SQLite", DialectKind::Sqlite},
    {"PostgreSQL", DialectKind::Postgres},
    {"Microsoft SQL Server", DialectKind::SqlServer},
    {"ACCESS", DialectKind::Jet},
};

// The first two characters of an SQLSTATE are its class. "23505" is a constraint violation,
// "08001" a connection failure, and "42S02", a missing table, falls through to an error in the
// command. An empty state ends there too.
HRESULT HresultOf(const CString& sqlState) {
    if (sqlState.StartsWith("23"))
        return DB_E_INTEGRITYVIOLATION;
    if (sqlState.StartsWith("08") || sqlState.StartsWith("IM") || sqlState.StartsWith("28"))
        return E_FAIL_HR;
    return DB_E_ERRORSINCOMMAND;
}

// Back to committing every statement, however the scope ends.
struct AutoCommitAgain {
    SQLHDBC dbc;
    ~AutoCommitAgain() {
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                          0);
    }
};

}  // namespace

COdbcEngine::COdbcEngine(const CString& connect, const CString& user, const CString& password,
                         bool readOnly, Errors& errors)
    : m_connect(connect), m_readOnly(readOnly), m_errors(errors) {
    CString full = connect;
    if (!user.empty())
        full += ";UID=" + CConnectionString::QuoteOdbcValue(user);
    if (!password.empty())
        full += ";PWD=" + CConnectionString::QuoteOdbcValue(password);
    std::u16string in = ToOdbcText(DriverConnectString(full, errors));
    // The order is fixed by ODBC: the version is set before a connection handle is allocated, and
    // the access mode is requested before connecting.
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
    if (readOnly)
        SQLSetConnectAttr(m_dbc, SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    // SQL_DRIVER_NOPROMPT makes an incomplete string an error instead of opening a driver's
    // dialog.
    const SQLRETURN rc = SQLDriverConnectW(m_dbc, nullptr, Wide(in), SQL_NTS, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
        Fail(SQL_HANDLE_DBC, m_dbc);
    m_connected = true;
    m_dbms = DriverInfo(SQL_DBMS_NAME);
    const CString quote = DriverInfo(SQL_IDENTIFIER_QUOTE_CHAR);
    DialectKind kind = DialectKind::Odbc;
    for (const auto& row : kDbms) {
        if (m_dbms.StartsWith(row.prefix))
            kind = row.kind;
    }
    m_dialect = CDialect(kind, quote.empty() ? L'"' : static_cast<wchar_t>(quote[0]));
    // The connection is read-only when either the caller asked for it or the data source reports
    // it.
    m_readOnly = m_readOnly || DriverInfo(SQL_DATA_SOURCE_READ_ONLY) == "Y";
}

COdbcEngine::~COdbcEngine() {
    // A transaction left open is undone; the driver would refuse to disconnect.
    if (m_inTransaction)
        SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    // Handles are released from the inside out: disconnect, then the connection, then the
    // environment it belongs to.
    if (m_connected)
        SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

CString COdbcEngine::DriverInfo(SQLUSMALLINT what) const {
    std::u16string buffer(512, u'\0');
    SQLSMALLINT length = 0;
    // SQLGetInfoW counts its buffer in bytes, so 512 characters are passed as 1024. SQLGetDiagRecW
    // in Fail counts characters.
    if (!SQL_SUCCEEDED(SQLGetInfoW(m_dbc, what, buffer.data(),
                                   static_cast<SQLSMALLINT>(buffer.size() * 2), &length)))
        return CString();
    return FromOdbcBuffer(buffer.data(), buffer.size());
}

// Collects all diagnostic records of a handle and raises them as one error. It must be the next
// ODBC call on that handle after the failure, since a further call discards the records.
void COdbcEngine::Fail(SQLSMALLINT handleType, SQLHANDLE handle) {
    std::vector<ProviderMessage> messages;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        std::u16string text(2048, u'\0');
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, Wide(text),
                                            static_cast<SQLSMALLINT>(text.size()), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        messages.push_back({FromOdbcBuffer(text.data(), text.size()),
                            FromOdbcText(reinterpret_cast<char16_t*>(state), 5),
                            static_cast<long>(native)});
    }
    if (messages.empty())
        messages.push_back({"The ODBC driver reported an error without a description.", "", 0});
    // The first record decides the HRESULT; the rest only add messages.
    RaiseProviderError(m_errors, HresultOf(messages.front().sqlState), messages, kSource);
}

std::unique_ptr<COdbcStatement> COdbcEngine::NewStatement() {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    // No statement handle exists when this fails, so the diagnostics are read from the connection.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt)))
        Fail(SQL_HANDLE_DBC, m_dbc);
    return std::make_unique<COdbcStatement>(*this, stmt);
}

std::unique_ptr<IResultReader> COdbcEngine::Query(const CString& sql, const Parameters_t& params) {
    auto statement = NewStatement();
    statement->Run(sql, params);
    statement->Describe();
    CompleteFromCatalog(statement->MutableColumns(), sql);
    return statement;
}

// Reads a table's columns once and keeps them. The reference returned points into m_catalog and is
// valid only until that is cleared, by a CREATE, ALTER or DROP or by the end of a transaction.
const std::vector<COdbcEngine::CatalogColumn>& COdbcEngine::Catalog(const CString& table) {
    if (auto it = m_catalog.find(table); it != m_catalog.end())
        return it->second;
    auto statement = NewStatement();
    std::u16string name = ToOdbcText(table);
    if (!SQL_SUCCEEDED(SQLColumnsW(statement->Handle(), nullptr, 0, nullptr, 0, Wide(name), SQL_NTS,
                                   nullptr, 0)))
        Fail(SQL_HANDLE_STMT, statement->Handle());
    statement->Describe();
    std::vector<CatalogColumn> columns;
    while (statement->Next()) {
        CatalogColumn c;
        // Value counts from 0 and the ODBC documentation from 1: 3 is COLUMN_NAME, 5 TYPE_NAME, 6
        // COLUMN_SIZE, 10 NULLABLE and 12 COLUMN_DEF.
        c.name = statement->Value(3).ToString();
        c.typeName = statement->Value(5).ToString();
        const _variant_t size = statement->Value(6);
        c.size = size.IsNull() ? 0 : size.ToLong();
        // A driver that does not know whether nulls are allowed makes the column count as
        // nullable.
        c.nullable = statement->Value(10).ToLong() != SQL_NO_NULLS;
        const _variant_t defaultValue = statement->Value(12);
        // Recognizes SQL Server's "int identity" by the type name and PostgreSQL's serial columns
        // by a default such as nextval('t_id_seq'::regclass).
        c.autoNumber =
            c.typeName.Lower().Contains("identity") ||
            (!defaultValue.IsNull() && defaultValue.ToString().Lower().StartsWith("nextval("));
        columns.push_back(c);
    }
    // Key columns are taken as not nullable, whatever the driver reported for them.
    for (const CString& key : PrimaryKey(table)) {
        for (auto& c : columns) {
            if (c.name == key)
                c.nullable = false;
        }
    }
    return m_catalog.emplace(table, std::move(columns)).first->second;
}

// Improves the driver's column descriptions in place with what the table declares. Columns that
// cannot be traced to a table keep the driver's description.
void COdbcEngine::CompleteFromCatalog(std::vector<ColumnInfo>& columns, const CString& sql) {
    const auto single = SingleSourceTable(sql);
    for (auto& c : columns) {
        // The driver's own answer comes first; the table in the statement is used only when
        // SingleSourceTable finds one.
        if (c.baseTable.empty() && single)
            c.baseTable = *single;
        if (c.baseTable.empty())
            continue;
        const auto& catalog = Catalog(c.baseTable);
        const CString own = c.baseColumn.empty() ? c.name : c.baseColumn;
        const auto match = m_dialect.FindIdentifier(catalog.begin(), catalog.end(), own,
                                                    [](const CatalogColumn& k) { return k.name; });
        if (match == catalog.end()) {
            // A name the table does not have, such as that of a computed column, must not pass for
            // a column of the table.
            c.baseTable.clear();
            continue;
        }
        c.baseColumn = match->name;
        AdoColumnType declared{};
        // Date and time columns keep the type the driver gave, as the declared one does not
        // replace it.
        const bool dated = c.type == adDBDate || c.type == adDBTime || c.type == adDBTimeStamp;
        if (!dated && AdoTypeFromDeclared(match->typeName, declared)) {
            c.type = declared.type;
            c.definedSize = declared.definedSize;
            // A type name with its length, "VARCHAR(40)", has already set the size. For a bare
            // "varchar" the catalog's column size is used.
            if (match->size > 0 && !match->typeName.Contains("(") &&
                (declared.type == adVarWChar || declared.type == adWChar ||
                 declared.type == adVarBinary || declared.type == adBinary))
                c.definedSize = match->size;
            // The old bits are cleared first so that those of the driver's type do not remain
            // beside the declared ones.
            c.attributes &= ~static_cast<long>(adFldFixed | adFldLong | adFldMayDefer);
            if (declared.fixed)
                c.attributes |= adFldFixed;
            if (IsLongDataType(declared.type))
                c.attributes |= adFldLong | adFldMayDefer;
        }
        c.attributes &= ~static_cast<long>(adFldIsNullable | adFldMayBeNull);
        if (match->nullable)
            c.attributes |= adFldIsNullable | adFldMayBeNull;
        // The database assigns these values itself, so the column is marked as not updatable.
        if (match->autoNumber)
            c.attributes &= ~static_cast<long>(adFldUpdatable | adFldUnknownUpdatable);
    }
}

void COdbcEngine::RequireWritable() const {
    if (m_readOnly)
        RaiseProviderError(m_errors, E_FAIL_HR,
                           {{"Cannot update. Database or object is read-only.", "HY000", 0}},
                           kSource);
}

long COdbcEngine::Execute(const CString& sql, const Parameters_t& params) {
    RequireWritable();
    const long changed = NewStatement()->Run(sql, params);
    // A changed table changes its catalog.
    const CString word = sql.Strip(wxString::both).BeforeFirst(' ').Upper();
    if (word == "CREATE" || word == "ALTER" || word == "DROP")
        m_catalog.clear();
    return changed;
}

// Runs a change that must hit exactly one row. Inside the caller's transaction any other count
// rolls everything back and raises an error. Outside one, the statement gets a transaction of its
// own, and another count is undone but returned for the caller to judge.
long COdbcEngine::ExecuteForOneRow(const CString& sql, const Parameters_t& params) {
    RequireWritable();
    if (m_inTransaction) {
        // The caller's transaction holds the change; one of another count undoes all of it.
        long changed = 0;
        try {
            changed = NewStatement()->Run(sql, params);
        } catch (const _com_error&) {
            // This ends the caller's transaction as well, so a later CommitTrans raises that none
            // is in progress.
            RollbackTrans();
            throw;
        }
        if (changed != 1) {
            RollbackTrans();
            RaiseProviderError(
                m_errors, E_FAIL_HR,
                {{CString::Format("The change meant for one row changed %ld rows; the "
                                  "transaction was rolled back.",
                                  changed),
                  "HY000", 0}},
                kSource);
        }
        return changed;
    }
    SetAutoCommit(false);
    // Turning auto-commit on commits whatever is still open, so the guard must act only after the
    // SQLEndTran calls below. As a local of this scope it does so on return and on a throw.
    const AutoCommitAgain again{m_dbc};
    long changed = 0;
    try {
        changed = NewStatement()->Run(sql, params);
    } catch (const _com_error&) {
        SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
        throw;
    }
    // A count of 0 or 2 is rolled back here, and only 1 is committed.
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_dbc, changed == 1 ? SQL_COMMIT : SQL_ROLLBACK)))
        Fail(SQL_HANDLE_DBC, m_dbc);
    return changed;
}

void COdbcEngine::SetAutoCommit(bool on) {
    const auto value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    if (!SQL_SUCCEEDED(
            SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value), 0)))
        Fail(SQL_HANDLE_DBC, m_dbc);
}

// ODBC has no call to begin a transaction: with auto-commit off, the next statement starts one.
void COdbcEngine::BeginTrans() {
    if (m_inTransaction)
        RaiseProviderError(m_errors, E_FAIL_HR,
                           {{"A transaction is already in progress.", "25000", 0}}, kSource);
    SetAutoCommit(false);
    // Set only after the switch succeeded, so a failure leaves no transaction marked as open.
    m_inTransaction = true;
}

void COdbcEngine::EndTransaction(SQLSMALLINT completion) {
    if (!m_inTransaction)
        RaiseProviderError(m_errors, E_FAIL_HR, {{"No transaction is in progress.", "25000", 0}},
                           kSource);
    // Cleared before the attempt, so the transaction counts as over even when ending it fails and
    // raises.
    m_inTransaction = false;
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_dbc, completion))) {
        // A commit that failed is rolled back, once its diagnostics are read.
        struct RollBackAfter {
            SQLHDBC dbc;
            ~RollBackAfter() { SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK); }
        };
        // Locals are destroyed in reverse order. Fail reads the diagnostics and throws, then
        // rollBack undoes the work, and only then does again restore auto-commit, which would
        // otherwise commit what was left.
        const AutoCommitAgain again{m_dbc};
        const RollBackAfter rollBack{m_dbc};
        Fail(SQL_HANDLE_DBC, m_dbc);
    }
    SetAutoCommit(true);
    // A rolled-back change of the tables takes its catalog with it.
    m_catalog.clear();
}

void COdbcEngine::CommitTrans() {
    EndTransaction(SQL_COMMIT);
}

void COdbcEngine::RollbackTrans() {
    EndTransaction(SQL_ROLLBACK);
}

std::vector<TableEntry> COdbcEngine::Tables() {
    auto statement = NewStatement();
    // Null for catalog, schema, name and type sets no filter, so views and system tables are
    // listed too.
    if (!SQL_SUCCEEDED(
            SQLTablesW(statement->Handle(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)))
        Fail(SQL_HANDLE_STMT, statement->Handle());
    statement->Describe();
    std::vector<TableEntry> out;
    while (statement->Next()) {
        // Result column 1 is the schema, which is null for databases that have none; 2 is the name
        // and 3 the type.
        const _variant_t schemaValue = statement->Value(1);
        const CString schema = schemaValue.IsNull() ? CString() : schemaValue.ToString();
        TableEntry entry{statement->Value(2).ToString(), statement->Value(3).ToString()};
        // The engines' own tables: SQLite's and PostgreSQL's catalogs.
        if (entry.name.Lower().StartsWith("sqlite_") || schema == "pg_catalog" ||
            schema == "information_schema")
            continue;
        out.push_back(entry);
    }
    return out;
}

// Gives the single column that identifies a row, quoted for use in SQL. A key of several columns
// gives none. A SQLite table without a declared key falls back to its row id.
std::optional<CString> COdbcEngine::KeyColumn(const CString& table) {
    const std::vector<CString> columns = PrimaryKey(table);
    if (columns.size() == 1)
        return m_dialect.QuoteIdentifier(columns.front());
    if (!columns.empty() || m_dialect.Kind() != DialectKind::Sqlite)
        return std::nullopt;
    // In SQLite a declared column called rowid hides the built-in one, so RowIdName is given the
    // declared names.
    std::vector<CString> declared;
    for (const auto& c : Catalog(table))
        declared.push_back(c.name);
    return m_dialect.RowIdName(declared);
}

// Returns the key's column names, an empty list meaning that the driver reports no primary key.
// Result column 3, counted from 0, is COLUMN_NAME.
std::vector<CString> COdbcEngine::PrimaryKey(const CString& table) {
    auto statement = NewStatement();
    std::u16string name = ToOdbcText(table);
    if (!SQL_SUCCEEDED(
            SQLPrimaryKeysW(statement->Handle(), nullptr, 0, nullptr, 0, Wide(name), SQL_NTS)))
        Fail(SQL_HANDLE_STMT, statement->Handle());
    statement->Describe();
    std::vector<CString> columns;
    while (statement->Next()) {
        columns.push_back(statement->Value(3).ToString());
    }
    return columns;
}
