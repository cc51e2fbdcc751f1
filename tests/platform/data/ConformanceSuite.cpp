/*
 * Gives each conformance test a scratch database of its own, with an open connection, and removes
 * it afterwards. The helpers build their SQL through the connection's dialect, so one test body
 * serves different engines. CreatePersons has to run before AddPerson or OpenPersons, since both
 * work on its table.
 */
#include "tests/platform/data/ConformanceSuite.h"

#include "platform/data/ComError.h"
#include "platform/data/Command.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"

void DataConformance::SetUp() {
    // googletest still calls TearDown after a skip here, which is why TearDown checks the
    // connection and the drop function before using them.
    if (const std::string why = Backend().unavailable(); !why.empty())
        GTEST_SKIP() << why;
    m_database = Backend().create(m_folder);
    m_connection = std::make_shared<Connection>();
    m_connection->Open(m_database.connect);
}

void DataConformance::TearDown() {
    // A test may have closed the connection itself. Closing and releasing it comes before the
    // drop, so that no session or file handle of ours holds the database.
    if (m_connection && m_connection->GetState() == adStateOpen)
        m_connection->Close();
    m_connection.reset();
    if (m_database.drop)
        m_database.drop();
}

void DataConformance::Run(const CString& sql) {
    m_connection->Execute(sql, nullptr, adExecuteNoRecords);
}

void DataConformance::CreatePersons() {
    const CDialect& d = Dialect();
    Run("CREATE TABLE " + d.TableName("Persons") + " (" +
        d.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + ", " +
        d.ColumnDefinition("Name", ColumnKind::VarChar, 40) + " NOT NULL, " +
        d.ColumnDefinition("Code", ColumnKind::Char, 10) + ", " +
        d.ColumnDefinition("Age", ColumnKind::Integer) + ", " +
        d.ColumnDefinition("Height", ColumnKind::Real) + ", " +
        d.ColumnDefinition("Weight", ColumnKind::Float) + ", " +
        d.ColumnDefinition("Born", ColumnKind::DateTime) + ", " +
        d.ColumnDefinition("Note", ColumnKind::LongText) + ", " +
        d.ColumnDefinition("Photo", ColumnKind::LongBinary) + ")");
}

// Fills the required Name and Age; the other nullable columns stay null and the key is generated.
void DataConformance::AddPerson(const CString& name, int age) {
    m_connection->Execute("INSERT INTO " + Dialect().TableName("Persons") + " (" +
                              Dialect().QuoteIdentifier("Name") + ", " +
                              Dialect().QuoteIdentifier("Age") + ") VALUES (?, ?)",
                          {_variant_t(name), _variant_t(age)}, nullptr, adExecuteNoRecords);
}

_RecordsetPtr DataConformance::OpenPersons(LockTypeEnum lock) {
    auto rs = std::make_shared<Recordset>();
    // The order by key makes row positions predictable, which the tests rely on when they move by
    // number.
    rs->Open("SELECT * FROM " + Dialect().TableName("Persons") + " ORDER BY " +
                 Dialect().QuoteIdentifier("ID"),
             m_connection, adOpenStatic, lock, adCmdText);
    return rs;
}
