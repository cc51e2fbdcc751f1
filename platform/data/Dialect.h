#pragma once
// The one place where names and values from outside become SQL text: delimited
// identifiers, text literals, numbers, dates and the column types of table creation,
// each in the form of the connected engine. Values go in as parameters wherever a
// statement allows; these forms are for the statements that cannot take them.

#include <optional>

#include "platform/core/CString.h"

enum class DialectKind {
    Jet,        // [x], #date#
    SqlServer,  // [x], IDENTITY
    Sqlite,     // "x", INTEGER PRIMARY KEY AUTOINCREMENT
    Postgres,   // "x", SERIAL
    Odbc,       // the driver's quote character, ODBC escapes
};

// The kinds of column the system creates.
enum class ColumnKind {
    AutoIncrementKey,
    Integer,
    SmallInt,
    Real,
    Float,
    DateTime,
    Boolean,
    VarChar,  // with a length
    Char,     // with a length
    LongText,
    LongBinary,
};

class CDialect {
public:
    explicit CDialect(DialectKind kind = DialectKind::Sqlite, wchar_t odbcQuote = L'"');

    DialectKind Kind() const { return m_kind; }

    // A delimited identifier, the closing delimiter doubled inside.
    CString QuoteIdentifier(const CString& name) const;
    // A table name: as QuoteIdentifier, except that a name held in square brackets
    // (an Excel sheet, "[Sheet1$]") is taken as the name inside them.
    CString TableName(const CString& name) const;
    // A text literal with single quotes doubled.
    CString QuoteText(const CString& value) const;
    // The text as a number literal; none when the text is not a number.
    std::optional<CString> Number(const CString& text) const;
    CString Number(double value) const;
    CString Number(long long value) const;
    // The engine's literal for an OLE date.
    CString DateLiteral(double oleDate) const;

    // A column definition for CREATE TABLE and ALTER TABLE ... ADD: name, type and the
    // engine's way of making text compare without regard to case and of enforcing length.
    CString ColumnDefinition(const CString& name, ColumnKind kind, int length = 0) const;

    // The statement that reads the key the last INSERT generated.
    CString LastIdentityQuery() const;

    // Attaching another database file under a schema name, where the engine can; the
    // file path goes in as the statement's one parameter.
    std::optional<CString> AttachStatement(const CString& schema) const;
    CString QualifiedName(const CString& schema, const CString& table) const;

private:
    CString TypeWord(ColumnKind kind, int length) const;

    DialectKind m_kind;
    wchar_t m_open;
    wchar_t m_close;
};
