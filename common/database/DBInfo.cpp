/*
 * Connects to a database by connection string, by a data link prompt or by adopting an open
 * connection, and lists its user tables. ConnecDB and Attach both finish in GetTabes, which fills
 * m_arrTables with CTableInfo objects owned here, each sharing the connection. Closing, reloading
 * or detaching deletes those objects, so pointers from GetTable do not outlive such a call.
 * m_nDbKind must be set before connecting, because it decides how table names are filtered and
 * written.
 */
#include "common/database/DBInfo.h"

#include <algorithm>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/DataLinkPrompt.h"
#include "platform/data/Recordset.h"

namespace {

struct TypeClassRow {
    FieldValueClass valueClass;
    std::initializer_list<WORD> types;
};

const TypeClassRow kTypeClasses[] = {
    {FieldValueText, {8, 129, 130, 200, 202}},
    {FieldValueInteger, {2, 3, 16, 17, 18, 19, 20}},
    {FieldValueReal, {4, 5}},
    {FieldValuePicture, {201, 203, 205}},
    {FieldValueDate, {7, 133, 134, 135}},
};

// Names such as MSysObjects belong to the Jet engine's own catalogue and are kept out of the list.
bool IsSystemTable(const CString& name) {
    const CString head = name.Left(4);
    return head == "msys" || head == "MSYS" || head == "MSys";
}

bool IsExcel(int kind) {
    return kind == DbKindExcel2003 || kind == DbKindExcel2007;
}

// The provider may quote a sheet whose name holds blanks: 'My Sheet$'.
CString WithoutProviderQuotes(const CString& name) {
    if (name.length() >= 2 && name.StartsWith("'") && name.EndsWith("'"))
        return name.Mid(1, name.length() - 2);
    return name;
}

}  // namespace

CDBInfo::CDBInfo() = default;

CDBInfo::~CDBInfo() {
    CloseDBConnection();
    m_strConnect.clear();
    m_pConnection.reset();
}

BOOL CDBInfo::ConnecDB(const CString& connect) {
    // A connection that was closed meanwhile is no connection: open it again.
    if (connect == m_strConnect && m_pConnection && m_pConnection->GetState() == adStateOpen)
        return TRUE;
    // Also empties the table list; otherwise GetTabes(FALSE) below would return at once with the
    // old database's tables.
    if (m_pConnection)
        CloseDBConnection();
    try {
        m_pConnection = std::make_shared<Connection>();
        if (connect.empty()) {
            const auto chosen = DataLinkPrompt().PromptNew();
            if (!chosen) {
                m_pConnection.reset();
                return FALSE;
            }
            m_pConnection->Open(*chosen, CString(), CString(), 0);
        } else {
            m_pConnection->PutConnectionString(connect);
            m_pConnection->Open(CString(), CString(), CString(), 0);
        }
        // A table list that cannot be read closes the connection again: that is a failure.
        if (!GetTabes(FALSE))
            return FALSE;
        // Remembered only after the tables were read, so the shortcut at the top matches a
        // completed connection.
        m_strConnect = connect;
        return TRUE;
    } catch (_com_error& e) {
        GenerateProviderError(m_pConnection);
        GenerateComError(e);
        m_pConnection.reset();
        return FALSE;
    }
}

// With bReload FALSE a list already loaded is kept as it is. A failed read closes the whole
// connection, not just the list.
BOOL CDBInfo::GetTabes(BOOL bReload) {
    if (!m_pConnection)
        return FALSE;
    if (m_bTablesLoaded && !bReload)
        return TRUE;
    RemoveTables();
    try {
        auto schema = m_pConnection->OpenSchema(adSchemaTables);
        for (; !schema->GetadoEOF(); schema->MoveNext()) {
            CString name = schema->GetCollect("TABLE_NAME").ToString();
            if (IsSystemTable(name))
                continue;
            if (IsExcel(m_nDbKind)) {
                // Quotes go first, since a quoted name ends in ' and would fail the "$" test. 'My
                // Sheet$' becomes My Sheet$ and then [My Sheet$]; a name without the final "$" is
                // skipped.
                name = WithoutProviderQuotes(name);
                if (!name.EndsWith("$"))
                    continue;
                name = "[" + name + "]";
            }
            auto* table = new CTableInfo;
            // Added before it is filled, so that RemoveTables frees it if a later step throws.
            m_arrTables.Add(table);
            table->m_pConnection = m_pConnection;
            table->m_strName = name;
        }
        m_bTablesLoaded = 1;
        return TRUE;
    } catch (_com_error& e) {
        GenerateProviderError(m_pConnection);
        GenerateComError(e);
        CloseDBConnection();
        return FALSE;
    }
}

void CDBInfo::Refresh() {
    GetTabes(TRUE);
}

// Leaves m_strConnect alone; ConnecDB also checks for an open connection before it trusts that
// string.
void CDBInfo::CloseDBConnection() {
    RemoveTables();
    if (!m_pConnection)
        return;
    try {
        if (m_pConnection->GetState() == adStateOpen)
            m_pConnection->Close();
        m_pConnection.reset();
    } catch (_com_error&) {
        // The connection object stays held; its owner may retry.
    }
}

void CDBInfo::RemoveTables() {
    for (void* p : m_arrTables) {
        // The array holds void pointers; the cast is needed for the destructor to run on delete.
        auto* table = static_cast<CTableInfo*>(p);
        table->CloseRecordSet();
        delete table;
    }
    m_arrTables.RemoveAll();
    m_bTablesLoaded = 0;
}

// The connection must not be the one already held, because that one is closed before the new one
// is adopted. If the tables cannot be read, the adopted connection is closed too.
BOOL CDBInfo::Attach(const _ConnectionPtr& connection) {
    if (!connection)
        return FALSE;
    CloseDBConnection();
    m_pConnection = connection;
    if (!GetTabes(FALSE))
        return FALSE;
    m_strConnect = GetConnectString();
    return TRUE;
}

_ConnectionPtr CDBInfo::Detach() {
    // This share keeps the connection open while the members let go of theirs; the caller receives
    // it unclosed.
    _ConnectionPtr held = m_pConnection;
    RemoveTables();
    m_pConnection.reset();
    m_strConnect.clear();
    return held;
}

CString CDBInfo::GetConnectString() const {
    return m_pConnection ? m_pConnection->GetConnectionString() : CString();
}

CTableInfo* CDBInfo::GetTable(int i) const {
    if (i < 0 || i >= m_arrTables.GetSize())
        return nullptr;
    return static_cast<CTableInfo*>(m_arrTables[i]);
}

// Ignores case. For Excel the name must carry its brackets, as in [Sheet1$].
BOOL CDBInfo::IsTableExist(const CString& name) const {
    const CString lowered = name.Lower();
    for (void* p : m_arrTables) {
        if (static_cast<CTableInfo*>(p)->m_strName.Lower() == lowered)
            return TRUE;
    }
    return FALSE;
}

BOOL CDBInfo::IsReadOnly() const {
    return !m_pConnection || m_pConnection->GetMode() == adModeRead;
}

// The lists in kTypeClasses do not overlap, so row order is irrelevant: 202 gives FieldValueText,
// while 11 is in no row and gives FieldValueOther.
int CDBInfo::MapFieldType(WORD type) {
    for (const auto& row : kTypeClasses) {
        if (std::find(row.types.begin(), row.types.end(), type) != row.types.end())
            return row.valueClass;
    }
    return FieldValueOther;
}

CString CDBInfo::GenerateComError(const _com_error& e) {
    return CString::Format(
        CString::FromUTF8("错误\n\t代码= %08lx\n\t代码意义 = %s\n\t源 = %s\n\t描述 = %s\n"),
        static_cast<unsigned long>(static_cast<std::uint32_t>(e.Error())), e.ErrorMessage(),
        e.Source(), e.Description());
}

CString CDBInfo::GenerateProviderError(const _ConnectionPtr& connection) {
    CString out;
    if (!connection)
        return out;
    const auto errors = connection->GetErrors();
    for (long i = 0; i < errors->GetCount(); ++i)
        out += CString::Format(CString::FromUTF8("错误描述:\t%s"),
                               errors->GetItem(i)->GetDescription());
    return out;
}

// Same codes as the FieldValuePicture row of kTypeClasses; the two must change together.
BOOL IsImageField(DWORD type) {
    return type == 201 || type == 203 || type == 205;
}
