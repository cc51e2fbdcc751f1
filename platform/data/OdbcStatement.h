#pragma once
// One ODBC statement handle with its bound parameters, and its rows as a result reader.
// Internal to the ODBC back end: only platform/data includes it.

#include "platform/data/OdbcHeaders.h"

#include <deque>
#include <string>

#include "platform/data/DataEngine.h"

class COdbcEngine;

class COdbcStatement : public IResultReader {
public:
    COdbcStatement(COdbcEngine& engine, SQLHSTMT stmt);
    ~COdbcStatement() override;
    COdbcStatement(const COdbcStatement&) = delete;
    COdbcStatement& operator=(const COdbcStatement&) = delete;

    SQLHSTMT Handle() const { return m_stmt; }
    // Prepares and runs the text with the parameters; the count of rows it changed.
    long Run(const CString& sql, const Parameters_t& params);
    // Reads the columns of the result the last Run or catalog call produced.
    void Describe();

    const std::vector<ColumnInfo>& Columns() const override { return m_columns; }
    // For the engine, which completes the driver's description from the catalog.
    std::vector<ColumnInfo>& MutableColumns() { return m_columns; }
    bool Next() override;
    _variant_t Value(int i) override;

private:
    struct Bound {
        long long whole = 0;
        double real = 0;
        SQL_TIMESTAMP_STRUCT timestamp{};
        std::u16string text;
        std::vector<BYTE> bytes;
        SQLLEN length = 0;
    };
    void Bind(const Parameters_t& params);
    _variant_t ReadLong(int column, bool binary);

    COdbcEngine& m_engine;
    SQLHSTMT m_stmt;
    std::deque<Bound> m_bound;
    std::vector<ColumnInfo> m_columns;
    std::vector<SQLSMALLINT> m_sqlTypes;
};
