#pragma once
// The engines the conformance suite runs on: each makes a fresh, empty database and
// gives the connection string that opens it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "tests/support/TestSupport.h"

struct ScratchDatabase {
    CString connect;
    std::function<void()> drop;  // removes the database when the test ends
};

struct DataBackend {
    std::string name;
    // Empty when the engine cannot run here; the text says why.
    std::function<std::string()> unavailable;
    std::function<ScratchDatabase(const CTempFolder&)> create;
    int dateType;           // what the engine reports for a DATETIME column
    bool reportsFixedChar;  // CHAR(n) columns come back as fixed-length
};

const DataBackend& SqliteBackend();
const DataBackend& SqliteOdbcBackend();
const DataBackend& PostgresBackend();

// The connection string of a local file in the form the database commands build.
CString JetConnectString(const std::string& path);
