/*
 * Gives each test a new database from the backend it is parameterised with, connected through
 * m_db, and removes it afterwards. The helpers build their SQL through the connection's dialect,
 * so the same test text runs on every engine. The export fixture builds on that connection and
 * adds a filled table, which its export object reaches through pointers to the fixture's members.
 */
#include "tests/app/database/DatabaseEngines.h"

#include "common/database/TableInfo.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

void DatabaseDialogsOnEngines::SetUp() {
    if (const std::string why = GetParam()->unavailable(); !why.empty())
        GTEST_SKIP() << why;
    m_database = GetParam()->create(m_folder);
    ASSERT_TRUE(m_db.ConnecDB(m_database.connect));
}

// Runs after a skipped SetUp too, when drop is still empty. The connection is closed first, so the
// drop does not meet one that is still open.
void DatabaseDialogsOnEngines::TearDown() {
    m_db.CloseDBConnection();
    if (m_database.drop)
        m_database.drop();
}

void DatabaseDialogsOnEngines::Run(const CString& sql) {
    m_db.GetConnectionPrt()->Execute(sql, nullptr, adExecuteNoRecords);
}

long DatabaseDialogsOnEngines::CountRows(const CString& table) {
    auto rs =
        m_db.GetConnectionPrt()->Execute("SELECT COUNT(*) FROM " + Dialect().TableName(table));
    return rs->GetCollect(0L).ToLong();
}

// A table that cannot be opened gives an empty list, not a failure.
std::vector<CString> DatabaseDialogsOnEngines::Columns(const CString& table) {
    CTableInfo info;
    info.m_strName = table;
    info.m_pConnection = m_db.GetConnectionPrt();
    std::vector<CString> names;
    if (!info.Open(TRUE))
        return names;
    for (int i = 0; i < info.GetFiledCount(); ++i)
        names.push_back(info.GetFiledName(i));
    return names;
}

// The design keeps a pointer to m_db, so it must not outlive the fixture.
CTableDesign DatabaseDialogsOnEngines::Design(int mode, const CString& table,
                                              std::vector<TableFieldItem> fields) {
    CTableDesign design;
    design.m_nMode = mode;
    design.m_pDBInfo = &m_db;
    design.m_pConnection = m_db.GetConnectionPrt();
    design.m_strTableName = table;
    design.m_fields = std::move(fields);
    return design;
}

// Refreshed first, so that tables created or dropped since the last listing count.
bool DatabaseDialogsOnEngines::HasTable(const CString& table) {
    m_db.Refresh();
    for (int i = 0; i < m_db.GetTableCount(); ++i) {
        if (m_db.GetTable(i)->m_strName == table)
            return true;
    }
    return false;
}

TableFieldItem Field(const CString& name, BYTE type, int length, bool variable) {
    TableFieldItem item;
    item.m_strName = name;
    item.m_byType = type;
    item.m_nLength = length;
    item.m_byVariable = variable ? 1 : 0;
    return item;
}

void DataExportOnEngines::SetUp() {
    DatabaseDialogsOnEngines::SetUp();
    // GTEST_SKIP returns from the base SetUp alone; without this check the statements below would
    // run with no connection.
    if (IsSkipped())
        return;
    const CDialect& d = Dialect();
    Run("CREATE TABLE " + d.TableName(U8("员工")) + " (" +
        d.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + ", " +
        d.ColumnDefinition(U8("姓名"), ColumnKind::VarChar, 20) + ", " +
        d.ColumnDefinition("Age", ColumnKind::Integer) + ", " +
        d.ColumnDefinition("Height", ColumnKind::Float) + ", " +
        d.ColumnDefinition("Born", ColumnKind::DateTime) + ", " +
        d.ColumnDefinition(U8("照片"), ColumnKind::LongBinary) + ")");
    // ID and Born are left out: the engine numbers the rows, and Born stays null in both.
    const CString insert = "INSERT INTO " + d.TableName(U8("员工")) + " (" +
                           d.QuoteIdentifier(U8("姓名")) + ", " + d.QuoteIdentifier("Age") + ", " +
                           d.QuoteIdentifier("Height") + ", " + d.QuoteIdentifier(U8("照片")) +
                           ") VALUES (?, ?, ?, ?)";
    m_db.GetConnectionPrt()->Execute(
        insert,
        {_variant_t(U8("张三")), _variant_t(36), _variant_t(1.75),
         _variant_t(std::vector<std::uint8_t>{0xFF, 0xD8, 0x00, 0x01})},
        nullptr, adExecuteNoRecords);
    // The apostrophe travels as a parameter, so it needs no escaping, and the null picture covers
    // the empty case.
    m_db.GetConnectionPrt()->Execute(
        insert, {_variant_t(U8("O'Brien")), _variant_t(41), _variant_t(1.5), _variant_t::Null()},
        nullptr, adExecuteNoRecords);
    m_bound.m_strName = U8("员工");
    m_export.m_pTable = &m_bound;
    m_export.m_pDBInfo = &m_db;
}
