/*
 * Checks the conversions between values and text that need no table: OLE dates, variants,
 * connection strings, each dialect's SQL forms and the reading of SQL statements. Most tests run a
 * table of inputs with their expected results, and several convert a value out and back to show
 * that nothing is lost. The connection test calls Open, but only with strings that must be
 * refused.
 */
#include <gtest/gtest.h>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "platform/data/OleDate.h"
#include "platform/data/SqlText.h"
#include "platform/data/Variant.h"
#include "tests/support/TestSupport.h"

// OLE dates count days from 1899-12-30, with the time of day as a fraction: 45296.25 is 2024-01-05
// plus a quarter of a day, 06:00. Text is read in several layouts but written in one, with the
// time left out at midnight, hence the separate text for the way back.
TEST(OleDate, KnownDaysAndTimesConvertBothWays) {
    struct Case {
        const char* text;
        double date;
        const char* back;
    };
    const Case cases[] = {
        {"1899-12-30", 0, "1899-12-30"},
        {"1900-01-01", 2, "1900-01-01"},
        {"2000-02-29 12:00:00", 36585.5, "2000-02-29 12:00:00"},
        {"2024/01/05 06:00", 45296.25, "2024-01-05 06:00:00"},
        {"20240105", 45296, "2024-01-05"},
        {"2024-01-05T06:00:00.123+08", 45296.25, "2024-01-05 06:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto date = OleDateFromText(c.text);
        ASSERT_TRUE(date);
        // The tolerance is far below a millisecond, so the ".123" in the last case must be dropped
        // on reading: it would add about 1.4e-6 days. The "+08" must not shift the hour either.
        EXPECT_NEAR(*date, c.date, 1e-9);
        EXPECT_EQ(OleDateToText(*date), c.back);
    }
    // Empty text, days and months that do not exist (2023 is no leap year), words, an hour past 23
    // and trailing characters give no date, not a nearby one.
    for (const char* bad :
         {"", "2023-02-29", "2024-13-01", "yesterday", "2024-01-05 25:00", "2024-01-05x"})
        EXPECT_FALSE(OleDateFromText(bad)) << bad;
}

TEST(Variant, ConversionsFollowOleRulesAndRefuseWhatDoesNotConvert) {
    EXPECT_EQ(_variant_t(42).ToString(), "42");
    EXPECT_EQ(_variant_t(2.5).ToString(), "2.5");
    // Spaces around a number in text are ignored.
    EXPECT_EQ(_variant_t(" 17 ").ToLong(), 17);
    EXPECT_EQ(_variant_t(2.5).ToLong(), 2) << "half to even";
    // Together with 2.5 giving 2, this rules out both plain rounding up and cutting off: a half
    // goes to the even neighbour.
    EXPECT_EQ(_variant_t(3.5).ToLong(), 4);
    EXPECT_DOUBLE_EQ(_variant_t("1e3").ToDouble(), 1000);
    EXPECT_EQ(_variant_t::Date(45296.25).ToString(), "2024/1/5 6:00:00");
    EXPECT_TRUE(_variant_t("true").ToBool());
    EXPECT_EQ(_variant_t::Null().vt, VT_NULL);
    EXPECT_THROW(_variant_t("abc").ToLong(), _com_error);
    // A VARIANT long has 32 bits and ends at 2147483647, so a larger value is refused, not cut
    // down, even where the C++ long is wider.
    EXPECT_THROW(_variant_t(5000000000LL).ToLong(), _com_error);
    EXPECT_THROW(_variant_t::Null().ToString(), _com_error);
    EXPECT_THROW(_variant_t(std::vector<BYTE>{1, 2}).ToString(), _com_error);
    EXPECT_THROW(_variant_t("x").Bytes(), _com_error);
    try {
        _variant_t("abc").ToDouble();
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(e.ErrorMessage(), "Type mismatch.");
    }
}

TEST(ConnectionString, PairsAndQuotedValues) {
    // One string mixes the forms a value can take: bare, in double quotes with a doubled quote
    // inside, in braces, and empty. Keys are looked up without regard to case.
    const CConnectionString cs(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/tmp/a;Mode=Read \"\"x\"\".mdb\";Extended "
        "Properties=\"Excel 8.0;HDR=YES\";driver={PostgreSQL Unicode};empty=;");
    EXPECT_EQ(cs.Get("provider").value_or(""), "Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(cs.Get("DATA SOURCE").value_or(""), "/tmp/a;Mode=Read \"x\".mdb");
    EXPECT_EQ(cs.Get("Extended Properties").value_or(""), "Excel 8.0;HDR=YES");
    EXPECT_EQ(cs.Get("Driver").value_or(""), "PostgreSQL Unicode");
    // Inside braces "}}" stands for one "}", and a semicolon does not end the value.
    EXPECT_EQ(CConnectionString("Driver={a}}b;c}").Get("Driver").value_or(""), "a}b;c");
    EXPECT_EQ(CConnectionString::QuoteOdbcValue("a}b;c"), "{a}}b;c}");
    // A value without special characters is left without braces.
    EXPECT_EQ(CConnectionString::QuoteOdbcValue("plain"), "plain");
    EXPECT_FALSE(cs.Has("Mode")) << "a quoted path cannot add properties";
    // A key with an empty value counts as present: the fallback "x" would show if it were treated
    // as missing.
    EXPECT_EQ(cs.Get("empty").value_or("x"), "");
    const CString hostile = "a\";Mode=Read;b";
    // QuoteValue and the parser must be inverses: the quote and semicolons in the value come back
    // as part of Data Source.
    EXPECT_EQ(CConnectionString("Data Source=" + CConnectionString::QuoteValue(hostile))
                  .Get("Data Source")
                  .value_or(""),
              hostile);
}

TEST(ConnectionString, DriverLibrariesAndDsnFilesAreRefused) {
    // Covers a driver given by path, bare and in braces, a second driver key after an acceptable
    // first one, a DSN file, and a DSN combined with SaveFile.
    for (const char* connect : {"Driver=/tmp/libdriver.so;Database=x", "DRIVER={./libdriver.so}",
                                "Driver={SQLite3};driver=/tmp/libdriver.so", "FILEDSN=/tmp/x.dsn",
                                "DSN=staff;SaveFile=/tmp/out.dsn"}) {
        Connection connection;
        try {
            connection.Open(connect);
            ADD_FAILURE() << connect << " was opened";
        } catch (const _com_error& e) {
            // The text is checked because a missing driver or DSN would raise an error as well;
            // only the refusal itself names registered ODBC.
            EXPECT_TRUE(CString(e.Description()).Contains("registered ODBC")) << connect;
        }
    }
}

TEST(Dialect, EachEngineGetsItsOwnForms) {
    struct Case {
        DialectKind kind;
        const char* identifier;
        const char* sheet;
        const char* date;
        const char* key;
    };
    // Jet and SQL Server quote with brackets and double a "]" inside, while SQLite and PostgreSQL
    // use double quotes, where "]" is an ordinary character. The same date, 45296.25, takes a
    // different literal in three forms out of four.
    const Case cases[] = {
        {DialectKind::Jet, "[a]]b]", "[Sheet1$]", "#2024-01-05 06:00:00#",
         "[ID] COUNTER PRIMARY KEY"},
        {DialectKind::SqlServer, "[a]]b]", "[Sheet1$]", "'20240105 06:00:00'",
         "[ID] INT IDENTITY(1,1) PRIMARY KEY"},
        {DialectKind::Sqlite, "\"a]b\"", "\"[Sheet1$]\"", "'2024-01-05 06:00:00'",
         "\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT"},
        {DialectKind::Postgres, "\"a]b\"", "\"[Sheet1$]\"", "TIMESTAMP '2024-01-05 06:00:00'",
         "\"ID\" SERIAL PRIMARY KEY"},
    };
    for (const auto& c : cases) {
        const CDialect d(c.kind);
        EXPECT_EQ(d.QuoteIdentifier("a]b"), c.identifier);
        // A name that arrives in brackets is not bracketed twice by Jet and SQL Server; the other
        // two take the brackets as part of the name.
        EXPECT_EQ(d.TableName("[Sheet1$]"), c.sheet);
        EXPECT_EQ(d.DateLiteral(45296.25), c.date);
        EXPECT_EQ(d.ColumnDefinition("ID", ColumnKind::AutoIncrementKey), c.key);
        EXPECT_EQ(d.QuoteText("it's"), "'it''s'");
    }
    // With this setting the brackets are removed before quoting, and the sheet's trailing "$" goes
    // too.
    EXPECT_EQ(CDialect(DialectKind::Sqlite).WithBracketedTableNames().TableName("[Sheet1$]"),
              "\"Sheet1$\"")
        << "a workbook's sheets come in brackets";
    EXPECT_EQ(CDialect(DialectKind::Sqlite).QuoteIdentifier("a\"b"), "\"a\"\"b\"");
    // SQLite does not enforce the length in VARCHAR(20), so the definition carries a CHECK for it,
    // and NOCASE makes comparisons ignore ASCII case.
    EXPECT_EQ(CDialect(DialectKind::Sqlite).ColumnDefinition("N", ColumnKind::VarChar, 20),
              "\"N\" VARCHAR(20) COLLATE NOCASE CHECK (length(\"N\") <= 20)");
    EXPECT_EQ(CDialect(DialectKind::Sqlite).Number(0.1), "0.1");
    // Numbers given as text are checked and rewritten in plain form, without leading zeros, plus
    // sign or trailing zeros; text that is no number gives no value.
    EXPECT_EQ(CDialect(DialectKind::Sqlite).Number("007").value_or(""), "7");
    EXPECT_EQ(CDialect(DialectKind::Sqlite).Number("+2.50").value_or(""), "2.5");
    EXPECT_FALSE(CDialect(DialectKind::Sqlite).Number("+-2"));
}

TEST(SqlText, RowsAndSingleTables) {
    EXPECT_TRUE(ReturnsRows("  select * from t"));
    EXPECT_TRUE(ReturnsRows("(SELECT 1)"));
    // SELECT ... INTO creates a table and returns no rows, but the word INTO inside a string
    // literal must not count.
    EXPECT_FALSE(ReturnsRows("select a INTO b IN 'x.mdb' from t"));
    EXPECT_TRUE(ReturnsRows("select 'a INTO b' from t"));
    EXPECT_FALSE(ReturnsRows("UPDATE t SET a = 1"));
    struct Case {
        const char* sql;
        const char* table;  // null: none
    };
    // A name is given only for a plain SELECT from one table, with its quotes removed and doubled
    // ones undone. Lists, joins, DISTINCT, aliases, subqueries and other statements give none.
    const Case cases[] = {
        {"SELECT * FROM [Persons] order by ID asc", "Persons"},
        {"select a, b from \"we\"\"ird\" where a = 'FROM x'", "we\"ird"},
        {"SELECT * FROM t1, t2", nullptr},
        {"SELECT * FROM t1 JOIN t2 ON 1=1", nullptr},
        {"SELECT DISTINCT a FROM t", nullptr},
        {"SELECT * FROM t p", nullptr},
        {"SELECT * FROM t WHERE a IN (SELECT b FROM u)", nullptr},
        {"DELETE FROM t", nullptr},
    };
    for (const auto& c : cases) {
        const auto table = SingleSourceTable(c.sql);
        if (c.table) {
            // Asserted, not just expected, because the next line dereferences the result.
            ASSERT_TRUE(table) << c.sql;
            EXPECT_EQ(*table, c.table);
        } else {
            EXPECT_FALSE(table) << c.sql;
        }
    }
}
