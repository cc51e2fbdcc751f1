/*
 * Writes the pieces of SQL that differ between database engines: quoted names, literals, column
 * types and a few fixed queries. The constructor settles the quote characters, and every method
 * that writes a name relies on them through QuoteIdentifier. Literals and type words branch on the
 * kind instead. A method returns an empty optional where the engine has no such form or the input
 * does not fit, so callers must check.
 */
#include "platform/data/Dialect.h"

#include <charconv>

#include "platform/data/NumberText.h"
#include "platform/data/OleDate.h"

namespace {

// One column kind in the words of each engine family. A new ColumnKind needs a row here, or
// TypeWord returns an empty string for it.
struct TypeWords {
    ColumnKind kind;
    const char* sqlite;
    const char* sqlServer;
    const char* postgres;
    const char* standard;  // Jet and other ODBC engines
};

// "%d" stands for the length.
constexpr TypeWords kTypeWords[] = {
    {ColumnKind::AutoIncrementKey, "INTEGER PRIMARY KEY AUTOINCREMENT",
     "INT IDENTITY(1,1) PRIMARY KEY", "SERIAL PRIMARY KEY", "COUNTER PRIMARY KEY"},
    {ColumnKind::Integer, "INTEGER", "INT", "INTEGER", "INTEGER"},
    {ColumnKind::SmallInt, "SMALLINT", "SMALLINT", "SMALLINT", "SMALLINT"},
    {ColumnKind::Real, "REAL", "REAL", "REAL", "REAL"},
    {ColumnKind::Float, "FLOAT", "FLOAT", "DOUBLE PRECISION", "FLOAT"},
    {ColumnKind::DateTime, "DATETIME", "DATETIME", "TIMESTAMP", "DATETIME"},
    {ColumnKind::Boolean, "BIT", "BIT", "BOOLEAN", "BIT"},
    {ColumnKind::VarChar, "VARCHAR(%d)", "NVARCHAR(%d)", "VARCHAR(%d)", "VARCHAR(%d)"},
    {ColumnKind::Char, "CHAR(%d)", "NCHAR(%d)", "CHAR(%d)", "CHAR(%d)"},
    {ColumnKind::LongText, "TEXT", "NVARCHAR(MAX)", "TEXT", "LONGTEXT"},
    {ColumnKind::LongBinary, "BLOB", "VARBINARY(MAX)", "BYTEA", "LONGBINARY"},
};

// The kinds that get the extra text clauses in an SQLite column definition.
bool IsText(ColumnKind kind) {
    return kind == ColumnKind::VarChar || kind == ColumnKind::Char || kind == ColumnKind::LongText;
}

}  // namespace

CDialect::CDialect(DialectKind kind, wchar_t odbcQuote) : m_kind(kind) {
    switch (kind) {
        case DialectKind::Jet:
        case DialectKind::SqlServer:
            m_open = L'[';
            m_close = L']';
            break;
        case DialectKind::Odbc:
            // An ODBC driver reports a space when it does not support quoted identifiers; the
            // double quote is used then.
            m_open = m_close = odbcQuote == L' ' ? L'"' : odbcQuote;
            break;
        default:
            m_open = m_close = L'"';
    }
    m_bracketedTables = m_open == L'[';
}

// Doubles only the closing character, since that alone could end the name early: with brackets,
// a]b becomes [a]]b].
CString CDialect::QuoteIdentifier(const CString& name) const {
    CString out(m_open);
    for (wchar_t c : name) {
        out += c;
        if (c == m_close)
            out += c;
    }
    out += m_close;
    return out;
}

CString CDialect::BareTableName(const CString& name) const {
    // The length test keeps a lone "[" from counting as a bracketed name. "[Order]]s]" loses its
    // outer brackets and becomes "Order]s".
    if (m_bracketedTables && name.length() >= 2 && name.StartsWith("[") && name.EndsWith("]")) {
        CString inner = name.Mid(1, name.length() - 2);
        inner.Replace("]]", "]");
        return inner;
    }
    return name;
}

CString CDialect::TableName(const CString& name) const {
    // Brackets come off before quoting, so "Orders" and "[Orders]" give the same result instead of
    // a name quoted twice.
    return QuoteIdentifier(BareTableName(name));
}

CDialect CDialect::WithBracketedTableNames() const {
    CDialect out = *this;
    // Only the reading of table names changes; the quotes written stay the same. An SQLite dialect
    // then turns "[Orders]" into "Orders" in double quotes.
    out.m_bracketedTables = true;
    return out;
}

bool CDialect::SameIdentifier(const CString& a, const CString& b) const {
    if (m_kind != DialectKind::Sqlite)
        return a.CmpNoCase(b) == 0;
    if (a.length() != b.length())
        return false;
    // SQLite ignores case for the letters A to Z only, so names that differ in the case of an
    // accented letter are different names.
    const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
    for (std::size_t i = 0; i < a.length(); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// A declared column hides the row id alias of the same name. A table with its own "RowID" column
// therefore gets "oid", and one that declares all three names gets none.
std::optional<CString> CDialect::RowIdName(const std::vector<CString>& declaredColumns) const {
    if (m_kind != DialectKind::Sqlite)
        return std::nullopt;
    for (const char* alias : {"rowid", "oid", "_rowid_"}) {
        if (std::none_of(declaredColumns.begin(), declaredColumns.end(),
                         [&](const CString& c) { return SameIdentifier(c, alias); }))
            return CString(alias);
    }
    return std::nullopt;
}

CString CDialect::QuoteText(const CString& value) const {
    CString out("'");
    for (wchar_t c : value) {
        out += c;
        // An apostrophe is doubled so that it does not end the literal: O'Brien becomes
        // 'O''Brien'.
        if (c == L'\'')
            out += c;
    }
    out += "'";
    return out;
}

std::optional<CString> CDialect::Number(const CString& text) const {
    // Whole numbers are tried first so that they are not passed through a double, which cannot
    // hold every whole number above 2^53.
    if (const auto whole = ParseWholeNumber(text))
        return Number(*whole);
    if (const auto real = ParseRealNumber(text))
        return Number(*real);
    return std::nullopt;
}

CString CDialect::Number(double value) const {
    // The shortest form that reads back as the same double, with a "." whatever the locale.
    char buffer[40];
    // The longest shortest form of a finite double has 24 characters, so the buffer is large
    // enough. to_chars writes no terminating null, which is why the length is passed on.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return CString::FromAscii(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

CString CDialect::Number(long long value) const {
    return CString::Format("%lld", value);
}

CString CDialect::DateLiteral(double oleDate) const {
    // OLE dates count days from 30 December 1899, with the time as the fraction: 1.5 gives
    // '1899-12-31 12:00:00' in SQLite and #1899-12-31 12:00:00# in Jet.
    const DateParts p = OleDateToParts(oleDate);
    const CString text = CString::Format("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                                         p.hour, p.minute, p.second);
    switch (m_kind) {
        case DialectKind::Jet:
            return "#" + text + "#";
        case DialectKind::Postgres:
            return "TIMESTAMP '" + text + "'";
        case DialectKind::Odbc:
            return "{ts '" + text + "'}";
        case DialectKind::SqlServer:
            // Without dashes, SQL Server reads the date as year, month, day whatever the session's
            // language; with dashes, DATETIME may swap month and day.
            return CString::Format("'%04d%02d%02d %02d:%02d:%02d'", p.year, p.month, p.day, p.hour,
                                   p.minute, p.second);
        default:
            return "'" + text + "'";
    }
}

CString CDialect::TypeWord(ColumnKind kind, int length) const {
    for (const auto& row : kTypeWords) {
        if (row.kind != kind)
            continue;
        // The standard word stands unless one of the three named engines replaces it, so Jet and
        // ODBC share it. VarChar with length 40 gives "NVARCHAR(40)" for SQL Server and
        // "VARCHAR(40)" for the others.
        const char* word = row.standard;
        if (m_kind == DialectKind::Sqlite)
            word = row.sqlite;
        if (m_kind == DialectKind::SqlServer)
            word = row.sqlServer;
        if (m_kind == DialectKind::Postgres)
            word = row.postgres;
        return CString::Format(word, length);
    }
    return CString();
}

CString CDialect::ColumnDefinition(const CString& name, ColumnKind kind, int length) const {
    const CString quoted = QuoteIdentifier(name);
    CString out = quoted + " " + TypeWord(kind, length);
    if (m_kind == DialectKind::Sqlite && IsText(kind)) {
        // SQLite neither compares text as Jet does nor enforces a declared length.
        out += " COLLATE NOCASE";
        // Long text has no declared length to enforce. For a VarChar "Code" of length 10 the
        // clause is CHECK (length("Code") <= 10).
        if (kind != ColumnKind::LongText)
            out += CString::Format(" CHECK (length(%s) <= %d)", quoted, length);
    }
    return out;
}

// The value belongs to the session, so the query must run on the connection that did the insert
// and before its next one.
CString CDialect::LastIdentityQuery() const {
    switch (m_kind) {
        case DialectKind::SqlServer:
            return "SELECT @@IDENTITY";
        case DialectKind::Postgres:
            return "SELECT lastval()";
        case DialectKind::Sqlite:
            return "SELECT last_insert_rowid()";
        default:
            return "SELECT @@IDENTITY";
    }
}

std::optional<CString> CDialect::CurrentTimeQuery() const {
    switch (m_kind) {
        case DialectKind::SqlServer:
            return CString("SELECT GETDATE()");
        case DialectKind::Postgres:
            // Local time without a time zone, rounded to whole seconds.
            return CString("SELECT LOCALTIMESTAMP(0)");
        case DialectKind::Odbc:
            return CString("SELECT {fn NOW()}");
        default:
            return std::nullopt;
    }
}

std::optional<CString> CDialect::AttachStatement(const CString& schema) const {
    if (m_kind != DialectKind::Sqlite)
        return std::nullopt;
    // The file name is left as a parameter for the caller to bind; the schema is an identifier,
    // cannot be bound, and so is quoted into the text.
    return "ATTACH DATABASE ? AS " + QuoteIdentifier(schema);
}

CString CDialect::QualifiedName(const CString& schema, const CString& table) const {
    // Each part is quoted by itself, since quoting the joined text would make the dot part of one
    // name. Only the table part may come in brackets.
    return QuoteIdentifier(schema) + "." + TableName(table);
}
