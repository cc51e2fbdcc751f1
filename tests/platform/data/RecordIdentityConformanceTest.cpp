// A record set reads and writes the record it names: not one that shares a key, a
// column name in another case or a table name inside brackets, and it opens only what
// it can hold.

#include <sys/resource.h>

#include "platform/data/ComError.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "tests/platform/data/ConformanceSuite.h"

namespace {

// The values of the columns, joined with "|", one text per row in the order of N.
std::vector<CString> Rows(const _ConnectionPtr& connection, const CString& table,
                          const std::vector<CString>& columns) {
    // Reads through a plain SELECT, so the result does not depend on the editable record set being
    // tested. Names are quoted by the connection's dialect, which lets callers pass names with
    // spaces, brackets or odd case.
    const CDialect& d = connection->Dialect();
    CString list;
    for (const CString& c : columns)
        list += (list.empty() ? "" : ", ") + d.QuoteIdentifier(c);
    // The table must have a column N even if the caller does not ask for it; without the ordering
    // the engine could return rows in any order.
    auto rs = connection->Execute("SELECT " + list + " FROM " + d.QuoteIdentifier(table) +
                                  " ORDER BY " + d.QuoteIdentifier("N"));
    std::vector<CString> rows;
    for (; !rs->GetadoEOF(); rs->MoveNext()) {
        CString row;
        for (long i = 0; i < static_cast<long>(columns.size()); ++i)
            row += (i ? "|" : "") + rs->GetCollect(i).ToString();
        rows.push_back(row);
    }
    return rows;
}

long PeakMegabytes() {
    // Linux gives ru_maxrss in kilobytes, so dividing by 1024 yields megabytes. It is the highest
    // value the process ever reached, earlier tests in the same run included, and it never goes
    // down.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

TEST_P(DataConformance, ColumnsNamedLikeTheRowIdDoNotTakeItsPlaceAsKey) {
    if (Dialect().Kind() != DialectKind::Sqlite)
        GTEST_SKIP() << "only SQLite keys rows by a row id";
    const CDialect& d = Dialect();
    struct Case {
        std::vector<CString> shadows;
        bool editable;
    };
    // SQLite offers the row id under three names, rowid, oid and _rowid_, in any case, and a real
    // column of the same name hides that one. While one name is free the rows can be told apart:
    // "ROWID" and "oid" leave _rowid_. With all three taken there is no key left and editing must
    // be refused.
    const Case cases[] = {
        {{"rowid"}, true},
        {{"ROWID", "oid"}, true},
        {{"rowid", "OID", "_rowid_"}, false},
    };
    // Numbers the tables, Shadow0 to Shadow5, since each pairing of case and open mode creates its
    // own.
    int n = 0;
    for (const Case& c : cases) {
        for (const long options : {adCmdTable, adCmdText}) {
            const CString table = CString::Format("Shadow%d", n++);
            SCOPED_TRACE(table.utf8_string() + (c.editable ? " editable" : " refused"));
            // N is declared without a primary key, so the table offers no declared key to fall
            // back on.
            CString columns = d.ColumnDefinition("N", ColumnKind::Integer) + ", " +
                              d.ColumnDefinition("Name", ColumnKind::VarChar, 10);
            std::vector<CString> names{"N", "Name"};
            for (const CString& s : c.shadows) {
                columns += ", " + d.ColumnDefinition(s, ColumnKind::VarChar, 10);
                names.push_back(s);
            }
            Run("CREATE TABLE " + d.QuoteIdentifier(table) + " (" + columns + ")");
            for (const char* row : {"1, 'A'", "2, 'B'"}) {
                CString values = row;
                // Both rows hold the same text in every shadowing column, so a key taken from one
                // of them would match both. With two such columns the first row becomes 1, 'A',
                // 'same', 'same'.
                for (std::size_t i = 0; i < c.shadows.size(); ++i)
                    values += ", 'same'";
                Run("INSERT INTO " + d.QuoteIdentifier(table) + " VALUES (" + values + ")");
            }
            const std::vector<CString> before = Rows(m_connection, table, names);
            auto rs = std::make_shared<Recordset>();
            rs->Open(options == adCmdTable ? table : "SELECT * FROM " + d.QuoteIdentifier(table),
                     m_connection, adOpenStatic, adLockOptimistic, options);
            rs->Move(1);
            if (!c.editable) {
                // The refusal comes as soon as a value is set, before any Update, and the table
                // must be unchanged.
                EXPECT_THROW(rs->PutCollect("Name", "B2"), _com_error);
                EXPECT_EQ(Rows(m_connection, table, names), before);
                continue;
            }
            rs->PutCollect("Name", "B2");
            rs->Update();
            // Editing the second row first and then the first shows that each update finds its own
            // row, not just the one the set opened on.
            rs->MoveFirst();
            rs->PutCollect("Name", "A2");
            rs->Update();
            EXPECT_EQ(Rows(m_connection, table, {"N", "Name"}),
                      (std::vector<CString>{"1|A2", "2|B2"}));
            // From the first row this steps to the second again, so only "1|A2" may remain.
            rs->Move(1);
            rs->Delete();
            EXPECT_EQ(Rows(m_connection, table, {"N", "Name"}), (std::vector<CString>{"1|A2"}));
        }
    }
}

TEST_P(DataConformance, AChangeMeantForOneRowThatMeetsOthersIsUndone) {
    const CDialect& d = Dialect();
    Run("CREATE TABLE " + d.QuoteIdentifier("Pair") + " (" +
        d.ColumnDefinition("N", ColumnKind::Integer) + ", " +
        d.ColumnDefinition("Name", ColumnKind::VarChar, 10) + " NOT NULL)");
    Run("INSERT INTO " + d.QuoteIdentifier("Pair") + " VALUES (1, 'A')");
    Run("INSERT INTO " + d.QuoteIdentifier("Pair") + " VALUES (2, 'B')");
    // Without a WHERE clause this meets both rows. The cases below use it as it is, or with a
    // condition on N.
    const CString update =
        "UPDATE " + d.QuoteIdentifier("Pair") + " SET " + d.QuoteIdentifier("Name") + " = ?";
    const CString where = " WHERE " + d.QuoteIdentifier("N") + " = ?";
    struct Case {
        CString sql;
        Parameters_t params;
        long changed;
    };
    // The last number is how many rows the statement meets: two, two, and none because no row has
    // N = 3.
    const Case cases[] = {
        {update, {_variant_t("x")}, 2},
        {"DELETE FROM " + d.QuoteIdentifier("Pair"), {}, 2},
        {update + where, {_variant_t("x"), _variant_t(3)}, 0},
    };
    IDataEngine& engine = m_connection->Engine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.utf8_string());
        // The call reports how many rows the statement met, but keeps the change only if that was
        // exactly one. After each of these cases the table must read as it did before.
        EXPECT_EQ(engine.ExecuteForOneRow(c.sql, c.params), c.changed);
        EXPECT_EQ(Rows(m_connection, "Pair", {"N", "Name"}), (std::vector<CString>{"1|A", "2|B"}));
    }
    // The key matches one row, but Name is NOT NULL, so the engine itself rejects the statement
    // and the call throws.
    EXPECT_THROW(engine.ExecuteForOneRow(update + where, {_variant_t::Null(), _variant_t(1)}),
                 _com_error);
    // Exactly one row is met, so this change stays. It also shows that the failed call before it
    // left the connection fit for use.
    EXPECT_EQ(engine.ExecuteForOneRow(update + where, {_variant_t("y"), _variant_t(2)}), 1);

    // What was kept is committed: another connection sees it, and this one commits each
    // statement again.
    Run("INSERT INTO " + d.QuoteIdentifier("Pair") + " VALUES (3, 'C')");
    auto other = std::make_shared<Connection>();
    other->Open(m_database.connect);
    EXPECT_EQ(Rows(other, "Pair", {"N", "Name"}), (std::vector<CString>{"1|A", "2|y", "3|C"}));
}

TEST_P(DataConformance, ColumnNamesDifferingInCaseAreTheColumnsTheEngineSays) {
    const CDialect& d = Dialect();
    // The names differ only in a letter outside ASCII, so the table can have both columns in
    // SQLite too.
    const CString upper = U8("Ärger"), lower = U8("ärger");
    Run("CREATE TABLE " + d.QuoteIdentifier("Moods") + " (" + d.QuoteIdentifier("N") +
        " INTEGER PRIMARY KEY, " + d.ColumnDefinition(upper, ColumnKind::VarChar, 10) + ", " +
        d.ColumnDefinition(lower, ColumnKind::VarChar, 10) + ")");
    Run("INSERT INTO " + d.QuoteIdentifier("Moods") + " VALUES (1, 'U', 'l')");
    // Declared outside the loop because the SQLite checks at the end use the last record set
    // opened.
    _RecordsetPtr rs;
    for (const long options : {adCmdTable, adCmdText}) {
        SCOPED_TRACE(options == adCmdTable ? "table" : "statement");
        const CString mark = options == adCmdTable ? "1" : "2";
        rs = std::make_shared<Recordset>();
        rs->Open(options == adCmdTable ? CString("Moods")
                                       : "SELECT * FROM " + d.QuoteIdentifier("Moods"),
                 m_connection, adOpenKeyset, adLockOptimistic, options);
        // Each column gets its own text back with a mark added. If the two names were mixed up,
        // the marks would end up in the wrong column.
        rs->PutCollect(lower, rs->GetCollect(lower).ToString() + mark);
        rs->PutCollect(upper, rs->GetCollect(upper).ToString() + mark);
        rs->Update();
    }
    // The first pass turns U into U1 and the second into U12; the same goes for l.
    EXPECT_EQ(Rows(m_connection, "Moods", {upper, lower}), (std::vector<CString>{"U12|l12"}));
    if (d.Kind() == DialectKind::Sqlite) {
        // SQLite folds the case of ASCII letters in names, and of no others.
        EXPECT_EQ(rs->GetFields()->GetItem(U8("äRGER"))->GetName(), lower);
        // The letters after the first fold to lower case, but Ä has to match exactly, so this can
        // only be the upper-case column.
        EXPECT_EQ(rs->GetFields()->GetItem(U8("ÄRGER"))->GetName(), upper);
    }
}

TEST_P(DataConformance, ATableNamedInBracketsIsItsOwnTable) {
    const CDialect& d = Dialect();
    const CString key = d.QuoteIdentifier("N") + " INTEGER PRIMARY KEY, ";
    // Both tables have a row with N = 1, so an edit sent to the wrong one would find a row there.
    // Only the bracketed table has the column Inner.
    Run("CREATE TABLE " + d.QuoteIdentifier("x") + " (" + key +
        d.ColumnDefinition("Name", ColumnKind::VarChar, 10) + ")");
    Run("CREATE TABLE " + d.QuoteIdentifier("[x]") + " (" + key +
        d.ColumnDefinition("Name", ColumnKind::VarChar, 10) + ", " +
        d.ColumnDefinition("Inner", ColumnKind::Integer) + ")");
    Run("INSERT INTO " + d.QuoteIdentifier("x") + " VALUES (1, 'plain')");
    Run("INSERT INTO " + d.QuoteIdentifier("[x]") + " VALUES (1, 'bracketed', 7)");
    for (const long options : {adCmdTable, adCmdText}) {
        SCOPED_TRACE(options == adCmdTable ? "table" : "statement");
        auto rs = std::make_shared<Recordset>();
        rs->Open(
            options == adCmdTable ? CString("[x]") : "SELECT * FROM " + d.QuoteIdentifier("[x]"),
            m_connection, adOpenStatic, adLockOptimistic, options);
        // Three columns prove that the bracketed table was opened; the plain one has two.
        ASSERT_EQ(rs->GetFields()->GetCount(), 3);
        // The value goes from 7 to 8 through the table name and to 9 through the statement.
        rs->PutCollect("Inner", rs->GetCollect("Inner").ToLong() + 1);
        rs->Update();
    }
    EXPECT_EQ(Rows(m_connection, "[x]", {"Name", "Inner"}), (std::vector<CString>{"bracketed|9"}));
    // The plain table has to come through both passes untouched.
    EXPECT_EQ(Rows(m_connection, "x", {"Name"}), (std::vector<CString>{"plain"}));
}

TEST_P(DataConformance, ColumnNamesKeepTheirSpaces) {
    const CDialect& d = Dialect();
    const CString names[] = {" Lead", "Trail ", " Both "};
    CString columns = d.QuoteIdentifier("N") + " INTEGER PRIMARY KEY";
    for (const CString& name : names)
        columns += ", " + d.ColumnDefinition(name, ColumnKind::VarChar, 10);
    Run("CREATE TABLE " + d.QuoteIdentifier("Spaced") + " (" + columns + ")");
    Run("INSERT INTO " + d.QuoteIdentifier("Spaced") + " VALUES (1, 'a', 'b', 'c')");
    auto rs = std::make_shared<Recordset>();
    rs->Open("Spaced", m_connection, adOpenKeyset, adLockOptimistic, adCmdTable);
    for (long i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i].utf8_string());
        // Field 0 is N, so the spaced names start at field 1.
        EXPECT_EQ(rs->GetFields()->GetItem(i + 1)->GetName(), names[i]);
        // Each value is its column's own name plus "!", so a value stored in the wrong column
        // shows up in the final comparison.
        rs->PutCollect(names[i], names[i] + "!");
    }
    // One Update writes all three pending values.
    rs->Update();
    EXPECT_THROW(rs->GetCollect("Lead"), _com_error) << "no column has the trimmed name";
    EXPECT_EQ(Rows(m_connection, "Spaced", {" Lead", "Trail ", " Both "}),
              (std::vector<CString>{" Lead!|Trail !| Both !"}));
}

TEST_P(DataConformance, ARecursiveViewIsRefusedWithinBoundedMemory) {
    if (Backend().name != "Sqlite")
        GTEST_SKIP() << "the ODBC drivers read a whole result before they hand out its first row";
    const CDialect& d = Dialect();
    // Makes a text of 1000 characters. In SQLite, 500 zero bytes give 1000 hex digits, all "0",
    // which are then replaced by "x".
    const CString text = d.Kind() == DialectKind::Postgres
                             ? "repeat('x', 1000)"
                             : "replace(hex(zeroblob(500)), '0', 'x')";
    // The recursion has no end condition, so reading the whole view would never finish. Each row
    // carries the long text along, so memory would fill after comparatively few rows.
    Run("CREATE VIEW " + d.QuoteIdentifier("Endless") +
        " AS WITH RECURSIVE c(n, t) AS (SELECT 1, " + text +
        " UNION ALL SELECT n + 1, t FROM c) SELECT n, t FROM c");
    // Just as endless, but with a single number per row, so it takes far more rows to reach the
    // same amount of data.
    Run("CREATE VIEW " + d.QuoteIdentifier("Counting") +
        " AS WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT n FROM c");
    for (const char* view : {"Endless", "Counting"}) {
        SCOPED_TRACE(view);
        auto rs = std::make_shared<Recordset>();
        // The refusal has to come from Open itself; a call that tried to read everything would not
        // return.
        EXPECT_THROW(rs->Open(view, m_connection, adOpenKeyset, adLockOptimistic, adCmdTable),
                     _com_error);
        ASSERT_GE(m_connection->GetErrors()->GetCount(), 1);
        EXPECT_TRUE(
            m_connection->GetErrors()->GetItem(0L)->GetDescription().Contains("recursive view"))
            << m_connection->GetErrors()->GetItem(0L)->GetDescription();
        EXPECT_EQ(rs->GetState(), adStateClosed);
    }
    // Both views have been tried by now, so the peak covers the two of them.
    EXPECT_LT(PeakMegabytes(), 1500) << "what an open holds is bounded";
    EXPECT_EQ(m_connection->Execute("SELECT 1 + 1")->GetCollect(0L).ToLong(), 2)
        << "the connection goes on working";
}
