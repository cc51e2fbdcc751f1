/*
 * Creates an empty SQLite file in a temporary folder, fills a holders table through the data
 * layer, and then serves it in two ways: as an editable record set over all rows, or as the text
 * of one cell. Both go through the one connection opened in the constructor.
 */
#include "tests/objects/CardTable.h"

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"

CCardTable::CCardTable(const std::vector<Row>& rows)
    : m_connection(std::make_shared<::Connection>()) {
    const CString path = CString::FromUTF8(m_folder.File("cards.mdb"));
    CreateEmptySqliteDatabase(path);
    // The connection string names the Jet provider although the file is an SQLite database. The
    // path is quoted so that special characters in it cannot split the string.
    m_connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                       CConnectionString::QuoteValue(path));
    m_connection->Execute(CString::FromUTF8(
        "CREATE TABLE holders (id INTEGER PRIMARY KEY, 姓名 TEXT, 编号 INTEGER, 卡号 TEXT)"));
    // No id is inserted: SQLite numbers the rows 1, 2, 3 in the order given. 卡号 stays NULL in each
    // new row.
    for (const Row& row : rows)
        m_connection->Execute(
            CString::FromUTF8("INSERT INTO holders (姓名, 编号) VALUES (?, ?)"),
            {row.name[0] ? _variant_t(row.name) : _variant_t::Null(), _variant_t(row.number)},
            nullptr, adCmdText);
}

_RecordsetPtr CCardTable::Open() {
    auto records = std::make_shared<Recordset>();
    records->Open(_variant_t("SELECT * FROM holders ORDER BY id"), m_connection, adOpenStatic,
                  adLockOptimistic);
    return records;
}

CString CCardTable::Value(const CString& column, int id) {
    _RecordsetPtr records = m_connection->Execute(
        "SELECT " + column + " FROM holders WHERE id = " + CString::Format("%d", id));
    return records->GetCollect(_variant_t(column)).ToString();
}
