/*
 * Builds SQLite files for the tests: an empty database is created, the statements run in the given
 * order, and the connection is closed before a test opens the file. Connection strings come from
 * CDbConnectManager, so fixture and tested code share one format.
 */
#include "tests/common/database/DatabaseFixture.h"

#include "common/database/DbConnectManager.h"
#include "platform/data/Connection.h"
#include "platform/data/SqliteEngine.h"

void MakeDatabase(const std::string& path, std::initializer_list<const char*> statements) {
    CreateEmptySqliteDatabase(CString::FromUTF8(path));
    auto connection = std::make_shared<Connection>();
    connection->Open(JetString(path));
    for (const char* sql : statements)
        connection->Execute(CString::FromUTF8(sql), nullptr, adExecuteNoRecords);
    connection->Close();
}

CString JetString(const std::string& path) {
    return CDbConnectManager::ConnectStringFor(DbKindAccess, CString::FromUTF8(path));
}
