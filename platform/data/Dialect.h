#pragma once
// The one place where names and values from outside become SQL text: delimited
// identifiers, text literals, numbers, dates and the column types of table creation,
// each in the form of the connected engine. Values go in as parameters wherever a
// statement allows; these forms are for the statements that cannot take them.

#include <algorithm>
#include <optional>
#include <vector>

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
    // A table name as the engine holds it: where square brackets are the engine's own
    // delimiters, or the file provider's ("[Sheet1$]"), a name held in them is the name
    // inside; anywhere else brackets are part of the name.
    CString BareTableName(const CString& name) const;
    // The table name delimited: QuoteIdentifier of BareTableName.
    CString TableName(const CString& name) const;
    // The same dialect for a file provider whose table names come in Jet's brackets.
    CDialect WithBracketedTableNames() const;

    // Whether the engine takes two identifiers for one name: SQLite ignores the case of
    // ASCII letters only, the others ignore case as ADO does.
    bool SameIdentifier(const CString& a, const CString& b) const;
    // The item that name names: the first whose nameOf(item) is name as it stands, else
    // the first whose name the engine takes for the same one; last when none.
    template <class It, class NameOf>
    It FindIdentifier(It first, It last, const CString& name, NameOf nameOf) const {
        const It exact =
            std::find_if(first, last, [&](const auto& item) { return nameOf(item) == name; });
        if (exact != last)
            return exact;
        return std::find_if(first, last,
                            [&](const auto& item) { return SameIdentifier(nameOf(item), name); });
    }
    // The name under which a SQLite table's row id can be read: the first of the names
    // SQLite gives it that no declared column takes over. None on other engines and
    // when declared columns take all three.
    std::optional<CString> RowIdName(const std::vector<CString>& declaredColumns) const;
    // Whether CREATE, ALTER and DROP TABLE take part in a transaction, so that a rolled
    // back rebuild leaves the table as it was.
    bool TransactionalDdl() const {
        return m_kind == DialectKind::Sqlite || m_kind == DialectKind::Postgres ||
               m_kind == DialectKind::SqlServer;
    }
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
    // The statement that reads the server's clock as one date-time value; none for the
    // file engines, whose clock is this computer's.
    std::optional<CString> CurrentTimeQuery() const;

    // Attaching another database file under a schema name, where the engine can; the
    // file path goes in as the statement's one parameter.
    std::optional<CString> AttachStatement(const CString& schema) const;
    CString QualifiedName(const CString& schema, const CString& table) const;

private:
    CString TypeWord(ColumnKind kind, int length) const;

    DialectKind m_kind;
    wchar_t m_open;
    wchar_t m_close;
    bool m_bracketedTables;
};
