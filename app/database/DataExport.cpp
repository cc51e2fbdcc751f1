/*
 * Copies chosen columns of the bound table into a new table in another database file. Columns
 * loads and lists the table's columns, PrepareTarget turns a chosen path into an empty database,
 * and Export fills it. Export opens the target once to prove it is a database, then either lets
 * the source engine copy through an attached file or carries the rows across one by one. Both ways
 * create the table and insert the rows in one transaction, and both keep m_failing on the
 * connection in use, so that the catch in Export reports the right errors.
 */
#include "app/database/DataExport.h"

#include <sys/stat.h>

#include <filesystem>

#include <wx/filename.h>

#include "app/database/FieldTypeIndex.h"
#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/PromptService.h"

namespace {

// Schema name under which the target file is attached to the source connection.
const CString kSchema = "vellino_export";

void Show(const char* utf8) {
    AfxMessageBox(CString::FromUTF8(utf8));
}

bool SameFile(const CString& a, const CString& b) {
    std::error_code error;
    // Compares the files themselves, so two spellings of one path match. A path that does not
    // exist sets the error code and gives false instead of throwing.
    return !a.empty() && !b.empty() &&
           std::filesystem::equivalent(a.utf8_string(), b.utf8_string(), error);
}

// The file's read-only mark: no write permission for anyone, whoever runs the program.
bool IsReadOnlyFile(const CString& path) {
    struct stat st {};
    // Mode 0444 has no write bit and counts as read-only; 0644 keeps the owner's bit and does not.
    // A file that cannot be examined counts as not read-only.
    return stat(path.utf8_string().c_str(), &st) == 0 &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

CString JoinedNames(const CDialect& d, const std::vector<CString>& columns) {
    CString out;
    for (const CString& c : columns)
        out += (out.empty() ? "" : ",") + d.QuoteIdentifier(c);
    return out;
}

// The file a connection string names, for the engines that keep a database in one.
CString DatabaseFileOf(const CString& connect) {
    // Takes "Data Source" first, then "Database"; with neither the result is empty, which SameFile
    // never matches.
    const CConnectionString cs(connect);
    return cs.Get("Data Source").value_or(cs.Get("Database").value_or(""));
}

}  // namespace

std::vector<CString> CDataExport::Columns() {
    std::vector<CString> names;
    // The message needs both to be absent: no connection string and no named table. A missing
    // table with a connection string gives an empty list silently.
    if (m_pDBInfo->GetConnectString().empty() && (!m_pTable || m_pTable->m_strName.empty())) {
        Show("请先选择数据库");
        return names;
    }
    if (!m_pTable)
        return names;
    // Open reads through this connection, so it is set first. ColumnDefinitions later relies on
    // the columns loaded here.
    m_pTable->m_pConnection = m_pDBInfo->GetConnectionPrt();
    m_pTable->Open(TRUE);
    // Walks backwards: columns a, b, c are returned as c, b, a.
    for (int i = m_pTable->GetFiledCount() - 1; i >= 0; --i)
        names.push_back(m_pTable->GetFiledName(i));
    return names;
}

bool CDataExport::IsInUse(const CString& path) const {
    if (SameFile(path, DatabaseFileOf(m_pDBInfo->GetConnectString())))
        return true;
    return std::any_of(m_filesInUse.begin(), m_filesInUse.end(),
                       [&](const CString& open) { return SameFile(path, open); });
}

std::optional<CString> CDataExport::PrepareTarget(const CString& chosen) {
    CString path = chosen;
    // "cards" becomes "cards.mdb", while "cards.db" stays as it is. This precedes the checks so
    // that they test the final name.
    if (!wxFileName(path).HasExt())
        path += ".mdb";
    // Tested before the replace question, because a file in use is refused whatever the operator
    // would answer.
    if (IsInUse(path)) {
        Show("该文件正被程序使用,不能作为导出的目标");
        return std::nullopt;
    }
    if (wxFileName::Exists(path)) {
        if (IsReadOnlyFile(path)) {
            Show("该文件为只读,不能替换");
            return std::nullopt;
        }
        if (AfxMessageBox(path + CString::FromUTF8(" 已经存在,要替换它吗?"),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return std::nullopt;
    }
    try {
        // From here on an existing file's contents are replaced, so every refusal has to come
        // earlier.
        CreateEmptySqliteDatabase(path);
    } catch (const _com_error& e) {
        AfxMessageBox(e.Description());
        return std::nullopt;
    }
    return path;
}

CString CDataExport::ColumnDefinitions(const CDialect& dialect,
                                       const std::vector<CString>& columns) const {
    CString out;
    for (const CString& name : columns) {
        // Looks each name up to get its type, length and fixed or variable form. The output
        // follows the order of the requested names, not that of the table, and a name the table
        // lacks adds nothing.
        for (int i = 0; i < m_pTable->GetFiledCount(); ++i) {
            if (m_pTable->GetFiledName(i) != name)
                continue;
            const int length = m_pTable->GetFiledLength(i);
            const ColumnKind kind =
                ColumnKindOfAdo(m_pTable->GetFiledType(i), length, !m_pTable->IsFiledVar(i));
            out += (out.empty() ? "" : ",") + dialect.ColumnDefinition(name, kind, length);
            break;
        }
    }
    return out;
}

// Attaches the target to the source connection and copies with a single INSERT ... SELECT, so no
// row passes through the program. Export closes its own connection to the target before calling
// this.
void CDataExport::ExportByAttach(const std::vector<CString>& columns, const CString& target) {
    const _ConnectionPtr source = m_pDBInfo->GetConnectionPrt();
    const CDialect& d = source->Dialect();
    m_failing = source;
    source->Execute(*d.AttachStatement(kSchema), {_variant_t(target)}, nullptr,
                    adCmdText | adExecuteNoRecords);
    // Detaches on every way out, including an exception. The destructor swallows the provider's
    // error because one that escapes during unwinding would end the program.
    struct Detach {
        const _ConnectionPtr& connection;
        CString statement;
        ~Detach() {
            try {
                connection->Execute(statement, nullptr, adCmdText | adExecuteNoRecords);
            } catch (const _com_error&) {
                // The connection closes the attachment with itself.
            }
        }
    } detach{source, "DETACH DATABASE " + d.QuoteIdentifier(kSchema)};
    const CString table = d.QualifiedName(kSchema, d.BareTableName(m_pTable->m_strName));
    const CString names = JoinedNames(d, columns);
    // Declared after detach and therefore destroyed before it: SQLite cannot detach a database
    // that an open transaction is still using.
    CTransactionScope scope(source, true);
    // CREATE TABLE fails if the target already holds a table of this name, and Export then shows
    // the error.
    source->Execute("CREATE TABLE " + table + " (" + ColumnDefinitions(d, columns) + ")", nullptr,
                    adCmdText | adExecuteNoRecords);
    // The same name list serves both sides, so each value lands in the column it came from.
    source->Execute("INSERT INTO " + table + " (" + names + ") SELECT " + names + " FROM " +
                        d.TableName(m_pTable->m_strName),
                    nullptr, adCmdText | adExecuteNoRecords);
    scope.Commit();
}

// Reads the rows from the source and inserts them into the target with a parameterised statement.
// Names are quoted by the dialect of the side they are sent to, sd for the source and td for the
// target.
void CDataExport::ExportByRows(const std::vector<CString>& columns, const _ConnectionPtr& target) {
    const _ConnectionPtr source = m_pDBInfo->GetConnectionPrt();
    const CDialect& sd = source->Dialect();
    const CDialect& td = target->Dialect();
    const CString table = td.TableName(sd.BareTableName(m_pTable->m_strName));
    m_failing = target;
    CTransactionScope scope(target, true);
    target->Execute("CREATE TABLE " + table + " (" + ColumnDefinitions(td, columns) + ")", nullptr,
                    adCmdText | adExecuteNoRecords);
    CString marks;
    // Three columns give "?,?,?", one mark for each value pushed in the loop below.
    for (std::size_t i = 0; i < columns.size(); ++i)
        marks += i ? ",?" : "?";
    const CString insert =
        "INSERT INTO " + table + " (" + JoinedNames(td, columns) + ") VALUES (" + marks + ")";
    m_failing = source;
    auto rows = std::make_shared<Recordset>();
    rows->Open("SELECT " + JoinedNames(sd, columns) + " FROM " + sd.TableName(m_pTable->m_strName),
               source, adOpenStatic, adLockReadOnly, adCmdText);
    for (; !rows->GetadoEOF(); rows->MoveNext()) {
        Parameters_t values;
        // Values are taken by position, which matches the marks because the SELECT and the INSERT
        // list the columns in the same order.
        for (long i = 0; i < static_cast<long>(columns.size()); ++i)
            values.push_back(rows->GetCollect(i));
        // Only the insert belongs to the target; reading values and moving to the next row can
        // fail on the source, so m_failing is switched back after each insert.
        m_failing = target;
        target->Execute(insert, values, nullptr, adCmdText | adExecuteNoRecords);
        m_failing = source;
    }
    m_failing = target;
    scope.Commit();
}

bool CDataExport::Export(const std::vector<CString>& columns, const CString& target) {
    if (columns.empty()) {
        Show("请选择需要导出的数据字段");
        return false;
    }
    // Repeated here because the target may be a path that never went through PrepareTarget.
    if (IsInUse(target)) {
        Show("该文件正被程序使用,不能作为导出的目标");
        return false;
    }
    const _ConnectionPtr source = m_pDBInfo->GetConnectionPrt();
    auto targetConnection = std::make_shared<Connection>();
    // Set before Open so that a failure to open the target is reported from that connection.
    m_failing = targetConnection;
    try {
        // Only an existing database file is a target; opening it proves one is there.
        targetConnection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                               CConnectionString::QuoteValue(target));
        m_failing = source;
        // Without transactions, or without an attach statement in the source's dialect, the rows
        // are copied one by one over the connection just opened.
        if (source->HasTransactions() && source->Dialect().AttachStatement(kSchema)) {
            // The engine copies the rows itself, from one SQLite file into the other.
            targetConnection->Close();
            ExportByAttach(columns, target);
        } else {
            ExportByRows(columns, targetConnection);
        }
    } catch (const _com_error&) {
        AfxMessageBox(CDBInfo::GenerateProviderError(m_failing));
        return false;
    }
    Show("导出成功");
    return true;
}
