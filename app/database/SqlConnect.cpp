/*
 * Builds a SQL Server connection string and swaps a database over to it only once a trial
 * connection has succeeded.
 */
#include "app/database/SqlConnect.h"

#include <unistd.h>

#include "common/database/DBInfo.h"
#include "platform/data/ConnectionString.h"
#include "platform/ui/PromptService.h"

namespace {

constexpr std::size_t kHostNameBuffer = 155;

}  // namespace

CString CSqlConnect::HostName() {
    char name[kHostNameBuffer] = {};
    // One byte less than the buffer is offered, so the zeroed last byte still ends a name that was
    // cut off.
    if (gethostname(name, sizeof name - 1) != 0)
        return CString();
    return CString::FromUTF8(name);
}

CString CSqlConnect::BuildConnectString(const CString& server, const CString& database,
                                        const CString& user, const CString& password) {
    const auto q = [](const CString& v) { return CConnectionString::QuoteOdbcValue(v); };
    return "driver={SQL Server};Server=" + q(server) + ";DATABASE=" + q(database) +
           ";Uid=" + q(user) + ";Pwd=" + q(password) + ";";
}

BYTE CSqlConnect::Connect(CDBInfo& db, const CString& connect) {
    CDBInfo trial;
    // The table list read while connecting is a SQL Server list.
    trial.m_nDbKind = DbKindSqlServer;
    if (!trial.ConnecDB(connect)) {
        AfxMessageBox(CString::FromUTF8(
            "无法打开这个数据库,可能数据库有密码保护\n请按  '连接数据库...'  按钮\n"
            "选择有密码保护的数据库"));
        return 0;
    }
    // Nothing before this point touches db. The working connection then moves from trial to db,
    // and Refresh comes last so that it reads through the new connection.
    db.m_nDbKind = DbKindSqlServer;
    db.Attach(trial.Detach());
    db.Refresh();
    return 1;
}
