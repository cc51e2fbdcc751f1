// A transaction keeps its statements together: rows and tables made inside it are there
// after CommitTrans and gone after RollbackTrans, the table it dropped comes back, and the
// connection commits each statement again once it ends.

#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"
#include "tests/platform/data/ConformanceSuite.h"

namespace {

// COUNT(*) without grouping gives one row even for an empty table, so field 0 is read without an
// end test.
long CountPersons(const _ConnectionPtr& connection) {
    auto rs =
        connection->Execute("SELECT COUNT(*) FROM " + connection->Dialect().TableName("Persons"));
    return rs->GetCollect(0L).ToLong();
}

bool HasTable(const _ConnectionPtr& connection, const CString& name) {
    auto rs = connection->OpenSchema(adSchemaTables);
    for (; !rs->GetadoEOF(); rs->MoveNext()) {
        if (rs->GetCollect("TABLE_NAME").ToString() == name)
            return true;
    }
    return false;
}

}  // namespace

TEST_P(DataConformance, TransactionsCommitOrRollBackTheirStatementsTogether) {
    CreatePersons();
    AddPerson("Ada", 36);
    // One pass through the transaction, with the state expected right after it ends.
    struct Case {
        const char* name;
        bool commit;
        long persons;  // after the transaction
        bool keptTable;
    };
    // Ada is there before each pass: a commit adds two persons to her (1 + 2 = 3), a rollback
    // leaves her alone (1).
    const Case cases[] = {{"commit", true, 3, true}, {"rollback", false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // BeginTrans returns the nesting level, which is 1 for an outermost transaction.
        EXPECT_EQ(m_connection->BeginTrans(), 1);
        AddPerson("Brendan", 41);
        AddPerson("Chen", 28);
        Run("CREATE TABLE " + Dialect().TableName("Scratch") + " (" +
            Dialect().ColumnDefinition("N", ColumnKind::Integer) + ")");
        if (c.commit)
            m_connection->CommitTrans();
        else
            m_connection->RollbackTrans();
        EXPECT_EQ(CountPersons(m_connection), c.persons);
        EXPECT_EQ(HasTable(m_connection, "Scratch"), c.keptTable);
        // The next pass creates Scratch again, which would fail if a committed one were left
        // behind.
        if (c.keptTable)
            Run("DROP TABLE " + Dialect().TableName("Scratch"));
        // Rows of a first ordinary statement after the end stay without a commit.
        AddPerson("Dora", 52);
        // Leaves just Ada, so that the next pass starts from one person again.
        Run("DELETE FROM " + Dialect().TableName("Persons") + " WHERE " +
            Dialect().QuoteIdentifier("Name") + " <> 'Ada'");
    }
}

TEST_P(DataConformance, RolledBackDropLeavesTheTableAndItsRows) {
    CreatePersons();
    AddPerson("Ada", 36);
    AddPerson("Brendan", 41);
    m_connection->BeginTrans();
    Run("DROP TABLE " + Dialect().TableName("Persons"));
    // The new table takes the old name but has another column. The rollback must therefore undo
    // both statements: a count of 2 and a readable Name can come only from the first table.
    Run("CREATE TABLE " + Dialect().TableName("Persons") + " (" +
        Dialect().ColumnDefinition("Other", ColumnKind::Integer) + ")");
    m_connection->RollbackTrans();
    EXPECT_EQ(CountPersons(m_connection), 2);
    auto rs = OpenPersons();
    EXPECT_EQ(rs->GetCollect("Name").ToString(), "Ada");
}

TEST_P(DataConformance, TransactionsDoNotNestAndEndOnlyWhenBegun) {
    EXPECT_TRUE(m_connection->HasTransactions());
    // Nothing has been begun yet, so there is nothing to end.
    EXPECT_THROW(m_connection->CommitTrans(), _com_error);
    EXPECT_THROW(m_connection->RollbackTrans(), _com_error);
    m_connection->BeginTrans();
    // The refused second BeginTrans must leave the first transaction open, since the RollbackTrans
    // after it has to succeed.
    EXPECT_THROW(m_connection->BeginTrans(), _com_error);
    m_connection->RollbackTrans();
}

// Changes one row through a record set and adds another by AddPerson, then expects a single
// rollback to undo both.
TEST_P(DataConformance, OneRowChangeInsideATransactionIsKeptWithIt) {
    CreatePersons();
    AddPerson("Ada", 36);
    m_connection->BeginTrans();
    auto rs = OpenPersons();
    rs->PutCollect("Age", _variant_t(37));
    rs->Update();
    AddPerson("Brendan", 41);
    m_connection->RollbackTrans();
    EXPECT_EQ(CountPersons(m_connection), 1);
    // A newly opened record set reads the age, because rs took the value 37 before the rollback
    // and could still show it.
    EXPECT_EQ(OpenPersons()->GetCollect("Age").ToLong(), 36);
}
