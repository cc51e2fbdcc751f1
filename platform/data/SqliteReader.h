#pragma once
// The rows of one SQLite statement, with the column metadata in ADO's terms.

#include "platform/data/DataEngine.h"
#include "platform/data/StoredCell.h"

class CSqliteEngine;
struct sqlite3_stmt;

class CSqliteReader : public IResultReader {
public:
    CSqliteReader(CSqliteEngine& engine, sqlite3_stmt* stmt);
    ~CSqliteReader() override;

    const std::vector<ColumnInfo>& Columns() const override;
    bool Next() override;
    _variant_t Value(int i) override;
    void AppendValue(int i, std::string& store) override;

private:
    StoredCell Stored(int i) const;
    bool Step();
    void Describe() const;

    CSqliteEngine& m_engine;
    sqlite3_stmt* m_stmt;
    std::vector<int> m_types;  // the declared ADO type of each column, adEmpty when none
    mutable std::vector<ColumnInfo> m_columns;
    mutable bool m_described = false;
    mutable bool m_steppedAhead = false;
    mutable bool m_aheadHasRow = false;
    bool m_done = false;
};
