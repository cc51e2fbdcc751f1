#pragma once
// The rules of the SQL Server connection without its window: the default server, the
// connection string and the connection that replaces the database's only when it works.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CDBInfo;

class CSqlConnect {
public:
    // The computer's host name; empty when it cannot be read.
    static CString HostName();
    // The string for the driver "SQL Server", each value in the form that keeps it whole.
    static CString BuildConnectString(const CString& server, const CString& database,
                                      const CString& user, const CString& password);
    // 1 when db is now connected with the string and its kind is SQL Server; 0, after the
    // message, when that failed and db keeps its kind, connection and table list.
    static BYTE Connect(CDBInfo& db, const CString& connect);
};
