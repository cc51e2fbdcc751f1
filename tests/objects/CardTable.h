#pragma once
// A real SQLite database with a table of card holders, opened through the data layer,
// for the objects that are bound to columns.

#include <string>
#include <vector>

#include "platform/data/AdoPointers.h"
#include "tests/support/TestSupport.h"

class CCardTable {
public:
    // rows: the values of 姓名 (name) and 编号 (number) of each row; an empty name is NULL.
    struct Row {
        const char* name;
        int number;
    };
    explicit CCardTable(const std::vector<Row>& rows);
    // The rows in id order, positioned on the first, open for editing.
    _RecordsetPtr Open();
    // A column's value in row id (counted from 1), as text.
    CString Value(const CString& column, int id);
    _ConnectionPtr Connection() const { return m_connection; }

private:
    CTempFolder m_folder;
    _ConnectionPtr m_connection;
};
