#pragma once
// The database dialogs' rules on every engine of the data layer's conformance suite: a
// fresh database per test, held by the CDBInfo a document would hold.

#include <gtest/gtest.h>

#include <vector>

#include "app/database/DataExport.h"
#include "app/database/TableDesign.h"
#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "platform/data/Connection.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/platform/data/DataBackends.h"

class DatabaseDialogsOnEngines : public testing::TestWithParam<const DataBackend*> {
protected:
    void SetUp() override;
    void TearDown() override;

    const CDialect& Dialect() const { return m_db.GetConnectionPrt()->Dialect(); }
    void Run(const CString& sql);
    long CountRows(const CString& table);
    // The column names of a table, in table order.
    std::vector<CString> Columns(const CString& table);
    // A design on the database with the fields given as name, type, length, variable.
    CTableDesign Design(int mode, const CString& table, std::vector<TableFieldItem> fields = {});
    bool HasTable(const CString& table);

    CTempFolder m_folder;
    ScratchDatabase m_database;
    CDBInfo m_db;
    CScriptedPromptService m_prompts;
};

// The bound table "员工" with two rows, for the export.
class DataExportOnEngines : public DatabaseDialogsOnEngines {
protected:
    void SetUp() override;

    CTableInfo m_bound;
    CDataExport m_export;
};

TableFieldItem Field(const CString& name, BYTE type, int length = 0, bool variable = true);
