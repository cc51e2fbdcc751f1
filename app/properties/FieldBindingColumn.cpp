#include "app/properties/FieldBindingColumn.h"

#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/PromptService.h"

namespace {

// Those of the message first, in its order.
constexpr wchar_t kIllegalChars[] = L"*.,<>? []'\";";

bool HoldsColumn(const CTableInfo& table, const CString& column) {
    for (int i = 0; i < table.GetFiledCount(); ++i) {
        if (table.GetFiledName(i) == column)
            return true;
    }
    return false;
}

}  // namespace

CString CapFieldName(const CString& name) {
    return name.Left(kFieldNameLimit);
}

CString IllegalFieldRefusal(const CString& name) {
    for (const wchar_t* c = kIllegalChars; *c; ++c) {
        if (name.Find(*c) != wxNOT_FOUND)
            return "'" + name + "'" + CString::FromUTF8("这个字段存在'*<>,.?' '空格'等非法字符");
    }
    return CString();
}

CString ExistingFieldRefusal(const CString& name) {
    return "'" + name + "'" + CString::FromUTF8("这个字段已经有了\n重起一个字段名");
}

CString AddColumnStatement(const CDialect& dialect, const CString& table, const CString& column,
                           ColumnKind kind, int length) {
    return "ALTER TABLE " + dialect.TableName(table) + " ADD " +
           dialect.ColumnDefinition(column, kind, length);
}

bool AddBoundColumn(CDBInfo& db, CTableInfo& table, const CString& column, ColumnKind kind,
                    int length) {
    const _ConnectionPtr connection = db.GetConnectionPrt();
    if (!connection)
        return false;
    CString failure;
    {
        // Where the engine's table changes are transactional, a name it did not keep
        // leaves no column behind.
        CTransactionScope scope(connection, true);
        try {
            connection->Execute(
                AddColumnStatement(connection->Dialect(), table.m_strName, column, kind, length),
                nullptr, adCmdText | adExecuteNoRecords);
            table.m_pConnection = connection;
            // An engine may cut a long name and keep the shorter one: binding to the
            // name asked for would bind to no column.
            if (table.Open(TRUE) && HoldsColumn(table, column))
                scope.Commit();
            else
                failure = CString::FromUTF8("无法修改表\n数据库没有保留字段名 ") + column;
        } catch (const _com_error&) {
            failure =
                CString::FromUTF8("无法修改表\n") + CDBInfo::GenerateProviderError(connection);
        }
    }
    if (failure.empty())
        return true;
    table.m_pConnection = connection;
    table.Open(TRUE);
    AfxMessageBox(failure);
    return false;
}
