/*
 * Holds the behaviour that the ADO-style layer owes its callers whatever the engine: metadata,
 * navigation, editing, long values, parameters, errors and SQL dialect. A test usually creates the
 * Persons table, adds rows, works through a recordset, and then reads the result back through a
 * new query, so that it sees the database and not the cursor's copy. Where engines differ, the
 * back end's description supplies the expected value or the test skips.
 */
#include <algorithm>

#include "platform/data/OleDate.h"

#include "platform/data/ComError.h"
#include "platform/data/Command.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "tests/platform/data/ConformanceSuite.h"

namespace {

// Names come back as the schema recordset reports them, with tables and views in one list.
std::vector<CString> TableNames(const _ConnectionPtr& connection) {
    std::vector<CString> names;
    auto rs = connection->OpenSchema(adSchemaTables);
    for (; !rs->GetadoEOF(); rs->MoveNext())
        names.push_back(rs->GetCollect("TABLE_NAME").ToString());
    return names;
}

bool Contains(const std::vector<CString>& names, const CString& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The i / 7 term breaks the 256-byte cycle that i * 131 would have; at i = 7 the sum is 918,
// stored as 150. The pattern repeats after 896 bytes, and neither 300000 nor 65536 is a multiple
// of that, so a lost or swapped chunk shows in the long binary test.
std::vector<BYTE> Pattern(std::size_t size) {
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>((i * 131 + i / 7) & 0xFF);
    return bytes;
}

}  // namespace

TEST_P(DataConformance, TableListShowsUserTablesAndViewsButNotTheEnginesOwn) {
    CreatePersons();  // an auto-increment key makes SQLite keep its own sqlite_sequence table
    Run("CREATE VIEW " + Dialect().TableName("Adults") + " AS SELECT * FROM " +
        Dialect().TableName("Persons"));
    const auto names = TableNames(m_connection);
    EXPECT_TRUE(Contains(names, "Persons"));
    EXPECT_TRUE(Contains(names, "Adults"));
    for (const auto& n : names)
        EXPECT_FALSE(n.Lower().StartsWith("sqlite_")) << n;
}

TEST_P(DataConformance, ColumnMetadataIsReportedInAdoTerms) {
    CreatePersons();
    struct Expected {
        const char* name;
        int type;
        long size;  // 0: not checked
        bool fixed, updatable, nullable;
    };
    // The rows follow the column order of CreatePersons, because the loop pairs them by index.
    // Sizes are characters for text and bytes for numbers. The generated key is not updatable, and
    // the date type is the back end's own.
    const Expected expected[] = {
        {"ID", adInteger, 4, true, false, false},
        {"Name", adVarWChar, 40, false, true, false},
        {"Code", adWChar, 10, true, true, true},
        {"Age", adInteger, 4, true, true, true},
        {"Height", adSingle, 4, true, true, true},
        {"Weight", adDouble, 8, true, true, true},
        {"Born", Backend().dateType, 0, true, true, true},
        {"Note", adLongVarWChar, 0, false, true, true},
        {"Photo", adLongVarBinary, 0, false, true, true},
    };
    auto rs = std::make_shared<Recordset>();
    rs->Open("Persons", m_connection, adOpenKeyset, adLockOptimistic, adCmdTable);
    auto fields = rs->GetFields();
    // Has to be fatal: with more fields than rows, the loop would index past the end of expected.
    ASSERT_EQ(fields->GetCount(), static_cast<long>(std::size(expected)));
    for (long i = 0; i < fields->GetCount(); ++i) {
        const auto& e = expected[i];
        auto f = fields->GetItem(i);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(f->GetName(), e.name);
        EXPECT_EQ(f->GetType(), e.type);
        if (e.size) {
            EXPECT_EQ(f->GetDefinedSize(), e.size);
        }
        const long a = f->GetAttributes();
        EXPECT_EQ((a & adFldFixed) != 0, e.fixed);
        // Either flag counts, since a provider may report that it does not know whether a column
        // can be written.
        EXPECT_EQ((a & (adFldUpdatable | adFldUnknownUpdatable)) != 0, e.updatable);
        EXPECT_EQ((a & adFldIsNullable) != 0, e.nullable);
    }
    EXPECT_EQ(fields->GetItem("pHoTo")->GetName(), "Photo") << "names match without regard to case";
    EXPECT_THROW(fields->GetItem("Missing"), _com_error);
    EXPECT_THROW(fields->GetItem(99L), _com_error);
}

TEST_P(DataConformance, NavigationReachesEveryRowDirectly) {
    CreatePersons();
    // Age equals the row's position counted from 0, so reading it tells where the cursor stands.
    for (int i = 0; i < 250; ++i)
        AddPerson(CString::Format("P%03d", i), i);
    auto rs = OpenPersons();
    ASSERT_EQ(rs->GetRecordCount(), 250);
    EXPECT_FALSE(rs->GetBOF());
    EXPECT_EQ(rs->GetCollect("Name").ToString(), "P000");
    rs->Move(137);
    EXPECT_EQ(rs->GetCollect("Age").ToLong(), 137) << "Move counts from the current row";
    rs->Move(-100);
    EXPECT_EQ(rs->GetCollect("Age").ToLong(), 37);
    rs->MoveLast();
    EXPECT_EQ(rs->GetCollect("Name").ToString(), "P249");
    rs->MovePrevious();
    EXPECT_EQ(rs->GetCollect("Age").ToLong(), 248);
    // From row 248 the first step reaches the last row and the second passes it. Reaching the end
    // is no error, but reading a value or moving on from there is.
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_TRUE(rs->GetadoEOF());
    EXPECT_THROW(rs->GetCollect("Name"), _com_error);
    EXPECT_THROW(rs->MoveNext(), _com_error);
    rs->MoveFirst();
    rs->Move(-1);
    EXPECT_TRUE(rs->GetBOF());
    rs->MoveFirst();
    // A move far beyond the last row stops at the end instead of throwing.
    rs->Move(1000);
    EXPECT_TRUE(rs->GetadoEOF());

    auto empty = std::make_shared<Recordset>();
    empty->Open("SELECT * FROM " + Dialect().TableName("Persons") + " WHERE " +
                    Dialect().QuoteIdentifier("Age") + " < 0",
                m_connection, adOpenStatic, adLockOptimistic, adCmdText);
    EXPECT_EQ(empty->GetRecordCount(), 0);
    // With no rows, both ends are reported at once, so a loop that tests only for the end never
    // runs its body.
    EXPECT_TRUE(empty->GetBOF());
    EXPECT_TRUE(empty->GetadoEOF());
}

TEST_P(DataConformance, AddUpdateDeleteAndCancelReachTheDatabase) {
    CreatePersons();
    for (int i = 0; i < 5; ++i)
        AddPerson(CString::Format("P%d", i), i);
    auto rs = OpenPersons();
    rs->AddNew();
    rs->PutCollect("Name", U8("新人"));
    rs->PutCollect("Age", "42");  // text converted by the column's type
    rs->PutCollect("Born", _variant_t("2024-02-29 13:45:10"));
    rs->Update();
    EXPECT_EQ(rs->GetRecordCount(), 6);
    // Positions count from 0 here, so the last of six rows is 5.
    EXPECT_EQ(rs->GetAbsolutePosition(), 5) << "a new row is appended at the end";
    EXPECT_GT(rs->GetCollect("ID").ToLong(), 0) << "the key was generated";
    EXPECT_EQ(rs->GetCollect("Age").vt, VT_I4);

    // Two edits of the same row: the first is cancelled and P2 returns, while the second is kept
    // and saved without a call to Update.
    rs->MoveFirst();
    rs->Move(2);
    rs->PutCollect("Name", "Changed");
    rs->CancelUpdate();
    EXPECT_EQ(rs->GetCollect("Name").ToString(), "P2");
    rs->PutCollect("Name", "Edited");
    rs->MoveNext();  // leaving the row saves it
    EXPECT_EQ(rs->GetEditMode(), adEditNone);

    rs->MoveFirst();
    rs->Move(1);
    // The count drops at once, but the cursor stays at the deleted row's place, so MoveNext is
    // still needed to reach the old P2.
    rs->Delete();
    EXPECT_EQ(rs->GetRecordCount(), 5);
    rs->MoveNext();
    EXPECT_EQ(rs->GetCollect("Name").ToString(), "Edited")
        << "the row after a deleted one comes next";

    rs->AddNew();
    rs->PutCollect("Name", "Dropped");
    // Cancelling a new row returns the cursor to the row that was current before AddNew.
    rs->CancelUpdate();
    EXPECT_EQ(rs->GetCollect("Name").ToString(), "Edited");
    rs->Close();

    // A new recordset reads what the database really holds: P1 is gone, the cancelled row never
    // arrived, and the added one comes last by key.
    auto check = OpenPersons(adLockReadOnly);
    std::vector<CString> names;
    for (; !check->GetadoEOF(); check->MoveNext())
        names.push_back(check->GetCollect("Name").ToString());
    EXPECT_EQ(names, (std::vector<CString>{"P0", "Edited", "P3", "P4", U8("新人")}));
    check->MoveLast();
    const _variant_t born = check->GetCollect("Born");
    ASSERT_EQ(born.vt, VT_DATE);
    // The text form does not pad the month, and the leap day has to survive the trip as a date
    // value.
    EXPECT_EQ(born.ToString(), "2024/2/29 13:45:10");
    EXPECT_THROW(check->PutCollect("Name", "x"), _com_error) << "a read-only cursor refuses edits";
}

TEST_P(DataConformance, FailedUpdateLeavesTheEditPending) {
    CreatePersons();
    AddPerson("Kept", 1);
    auto rs = OpenPersons();
    // PutCollect takes the null without complaint; the column's rule is applied when the row is
    // saved.
    rs->PutCollect("Name", _variant_t::Null());  // NOT NULL
    EXPECT_THROW(rs->Update(), _com_error);
    EXPECT_EQ(rs->GetEditMode(), adEditInProgress);
    EXPECT_GE(m_connection->GetErrors()->GetCount(), 1);
    EXPECT_FALSE(m_connection->GetErrors()->GetItem(0)->GetDescription().empty());
    // The failed save also stops the move, so the cursor stays at position 0 with the edit still
    // open.
    EXPECT_THROW(rs->MoveNext(), _com_error) << "moving tries to save and fails the same way";
    EXPECT_EQ(rs->GetAbsolutePosition(), 0);
    // One character more than VARCHAR(40) allows. SQLite does not enforce declared lengths by type
    // alone, so there the limit depends on more than the column's type name.
    rs->PutCollect("Name", CString('n', 41));
    EXPECT_THROW(rs->Update(), _com_error) << "the declared length holds";
    rs->PutCollect("Name", "Fixed");
    rs->Update();
    EXPECT_EQ(rs->GetEditMode(), adEditNone);

    // Text that cannot become the column's type is refused at the assignment, before any Update.
    EXPECT_THROW(rs->PutCollect("Age", "not a number"), _com_error);
    EXPECT_THROW(rs->PutCollect("ID", 5), _com_error) << "an auto-increment key is not updatable";

    rs->AddNew();
    EXPECT_THROW(rs->Update(), _com_error) << "Name is required";
    // The failed new row stays pending until CancelUpdate drops it, and only the original row
    // remains.
    EXPECT_EQ(rs->GetEditMode(), adEditAdd);
    rs->CancelUpdate();
    EXPECT_EQ(rs->GetRecordCount(), 1);
    EXPECT_EQ(rs->GetCollect("Name").ToString(), "Fixed");
}

TEST_P(DataConformance, LongBinaryOfOneMegabyteGoesInAndOutInChunks) {
    CreatePersons();
    AddPerson("Photo", 1);
    const std::vector<BYTE> photo = Pattern(1 << 20);
    auto rs = OpenPersons();
    auto field = rs->GetFields()->GetItem("Photo");
    // Appended pieces join up in the pending edit: three of 300000 bytes and a last one of 148576
    // make up 1048576. Update then saves them together with the note.
    for (std::size_t at = 0; at < photo.size(); at += 300000) {
        const auto end = photo.begin() + static_cast<long>(std::min(photo.size(), at + 300000));
        field->AppendChunk(std::vector<BYTE>(photo.begin() + static_cast<long>(at), end));
    }
    rs->PutCollect("Note", CString('x', 70000));
    rs->Update();
    rs->Close();

    // Opened again so that the bytes come from the database and not from the edited field.
    rs = OpenPersons();
    field = rs->GetFields()->GetItem("Photo");
    ASSERT_EQ(field->GetActualSize(), static_cast<long>(photo.size()));
    std::vector<BYTE> back;
    // Each GetChunk continues where the last one stopped, and a null marks the end. The size is
    // exactly 16 pieces of 65536, so the seventeenth call returns the null.
    for (_variant_t piece = field->GetChunk(65536); !piece.IsNull(); piece = field->GetChunk(65536))
        back.insert(back.end(), piece.Bytes().begin(), piece.Bytes().end());
    EXPECT_EQ(back, photo);
    EXPECT_EQ(rs->GetCollect("Note").ToString().length(), 70000u);
    EXPECT_THROW(rs->PutCollect("Photo", "text is not a picture"), _com_error);
}

TEST_P(DataConformance, CommandParametersCarryValuesUnchanged) {
    CreatePersons();
    auto command = std::make_shared<Command>();
    command->PutActiveConnection(m_connection);
    command->PutCommandText("INSERT INTO " + Dialect().TableName("Persons") + " (" +
                            Dialect().QuoteIdentifier("Name") + ", " +
                            Dialect().QuoteIdentifier("Weight") + ") VALUES (?, ?)");
    // Contains the quote, bracket and comment characters that would end a literal or a quoted name
    // if the value were pasted into the SQL. As a parameter it has to be stored, and found again,
    // as plain text.
    const CString hostile = U8("O'Brien\"; DROP TABLE Persons; --]");
    command->GetParameters()->Append(
        command->CreateParameter("", adVarWChar, adParamInput, 40, _variant_t(hostile)));
    command->GetParameters()->Append(
        command->CreateParameter("", adDouble, adParamInput, 8, _variant_t(72.25)));
    long affected = 0;
    command->Execute(&affected, adExecuteNoRecords);
    EXPECT_EQ(affected, 1);

    auto query = std::make_shared<Command>();
    query->PutActiveConnection(m_connection);
    query->PutCommandText("SELECT * FROM " + Dialect().TableName("Persons") + " WHERE " +
                          Dialect().QuoteIdentifier("Name") + " = ?");
    query->GetParameters()->Append(
        query->CreateParameter("", adVarWChar, adParamInput, 40, _variant_t(hostile)));
    auto rs = std::make_shared<Recordset>();
    rs->PutCursorLocation(adUseClient);
    // With batch locking the changed weight is written by UpdateBatch, so no Update is called. The
    // separate SELECT below confirms that it arrived.
    rs->Open(query, adOpenStatic, adLockBatchOptimistic);
    ASSERT_EQ(rs->GetRecordCount(), 1);
    EXPECT_DOUBLE_EQ(rs->GetCollect("Weight").ToDouble(), 72.25);
    rs->PutCollect("Weight", 80.5);
    rs->UpdateBatch(adAffectAll);
    rs->Close();
    auto check = m_connection->Execute("SELECT " + Dialect().QuoteIdentifier("Weight") + " FROM " +
                                       Dialect().TableName("Persons"));
    EXPECT_DOUBLE_EQ(check->GetCollect(0L).ToDouble(), 80.5);
}

TEST_P(DataConformance, ErrorsKeepTheProvidersTexts) {
    try {
        m_connection->Execute("SELECT * FROM " + Dialect().TableName("NoSuchTable"));
        FAIL() << "no error";
    } catch (const _com_error& e) {
        // A failing HRESULT has its top bit set, so as a signed number it is negative.
        EXPECT_LT(e.Error(), 0);
        EXPECT_FALSE(e.Description().empty());
    }
    const auto errors = m_connection->GetErrors();
    ASSERT_GE(errors->GetCount(), 1);
    // The wording is the engine's own; only the table's name is expected in it, in whatever case.
    EXPECT_TRUE(errors->GetItem(0)->GetDescription().Lower().Contains("nosuchtable"))
        << errors->GetItem(0)->GetDescription();
    // An index one past the last error gives a null pointer, unlike a missing field, which throws.
    EXPECT_EQ(errors->GetItem(errors->GetCount()), nullptr);
}

TEST_P(DataConformance, ReadOnlyModeRefusesChanges) {
    CreatePersons();
    AddPerson("Only", 1);
    // The table and row have to exist before this point, as the second connection cannot create
    // them. It replaces the member, so OpenPersons, Run and TearDown all use the read-only one,
    // and its mode is set before Open.
    m_connection->Close();
    m_connection = std::make_shared<Connection>();
    m_connection->PutMode(adModeRead);
    m_connection->Open(m_database.connect);
    EXPECT_EQ(m_connection->GetMode(), adModeRead);
    auto rs = OpenPersons(adLockOptimistic);
    EXPECT_EQ(rs->GetCollect("Name").ToString(), "Only");
    EXPECT_THROW(rs->PutCollect("Name", "x"), _com_error);
    EXPECT_THROW(rs->AddNew(), _com_error);
    EXPECT_THROW(Run("DELETE FROM " + Dialect().TableName("Persons")), _com_error);
}

TEST_P(DataConformance, ClosingTheConnectionClosesItsRecordsets) {
    CreatePersons();
    AddPerson("A", 1);
    auto rs = OpenPersons();
    // Taken while the connection is open, to show that a field held across the close throws rather
    // than returning an old value.
    auto field = rs->GetFields()->GetItem("Name");
    m_connection->Close();
    EXPECT_EQ(rs->GetState(), adStateClosed);
    EXPECT_THROW(field->GetValue(), _com_error);
    EXPECT_THROW(m_connection->Execute("SELECT 1"), _com_error);
}

TEST_P(DataConformance, HostileNamesAndValuesRoundTripThroughTheDialect) {
    const CDialect& d = Dialect();
    Run("CREATE TABLE " + d.TableName("Guard") + " (" +
        d.ColumnDefinition("N", ColumnKind::Integer) + ")");
    const CString hostile[] = {
        "a]b", "a'b", "a;b", "a\"b", U8("中文名称"), "x]]'; DROP TABLE Guard; --", "[Sheet1$]x",
    };
    int n = 0;
    for (const CString& name : hostile) {
        SCOPED_TRACE(name.utf8_string());
        // The running number is added before quoting, so the tables are a]b0, a'b1 and so on,
        // while the column keeps the bare name.
        const CString table = d.QuoteIdentifier(name + CString::Format("%d", n++));
        Run("CREATE TABLE " + table + " (" + d.ColumnDefinition(name, ColumnKind::VarChar, 60) +
            ", " + d.ColumnDefinition("Lit", ColumnKind::VarChar, 60) + ")");
        // The same text goes in by two routes, as a bound parameter and as a literal made by
        // QuoteText, and both columns have to return it unchanged.
        m_connection->Execute("INSERT INTO " + table + " (" + d.QuoteIdentifier(name) + ", " +
                                  d.QuoteIdentifier("Lit") + ") VALUES (?, " + d.QuoteText(name) +
                                  ")",
                              {_variant_t(name)}, nullptr, adExecuteNoRecords);
        auto rs = m_connection->Execute("SELECT * FROM " + table);
        ASSERT_EQ(rs->GetRecordCount(), 1);
        EXPECT_EQ(rs->GetFields()->GetItem(0L)->GetName(), name);
        EXPECT_EQ(rs->GetCollect(0L).ToString(), name);
        EXPECT_EQ(rs->GetCollect("Lit").ToString(), name);
    }
    // Had any of the embedded DROP statements run, this table would be missing.
    EXPECT_TRUE(Contains(TableNames(m_connection), "Guard"));
    // Surrounding spaces and an exponent are accepted; trailing text, an empty string and
    // hexadecimal are not. What Number returns goes straight into a statement below, so it must
    // not let other SQL through.
    const auto numbers = {"12", " -7 ", "1e3", "0.5", "1; DROP TABLE Guard", "12abc", "", "0x10"};
    std::vector<bool> accepted;
    for (const char* text : numbers)
        accepted.push_back(d.Number(text).has_value());
    EXPECT_EQ(accepted, (std::vector<bool>{true, true, true, true, false, false, false, false}));
    Run("INSERT INTO " + d.TableName("Guard") + " VALUES (" + *d.Number(" -7 ") + ")");
    EXPECT_EQ(
        m_connection->Execute("SELECT * FROM " + d.TableName("Guard"))->GetCollect(0L).ToLong(),
        -7);
}

TEST_P(DataConformance, DateLiteralsAreTheEnginesOwn) {
    CreatePersons();
    const CDialect& d = Dialect();
    // An OLE date is a double counting days, in which 23:59:58 has no exact value. Cutting the
    // fraction off instead of rounding could lose a second.
    const double date = *OleDateFromText("2023-12-31 23:59:58");
    Run("INSERT INTO " + d.TableName("Persons") + " (" + d.QuoteIdentifier("Name") + ", " +
        d.QuoteIdentifier("Born") + ") VALUES ('x', " + d.DateLiteral(date) + ")");
    auto rs = OpenPersons();
    EXPECT_EQ(rs->GetCollect("Born").ToString(), "2023/12/31 23:59:58");
}

TEST_P(DataConformance, TextOfCreatedTablesComparesWithoutRegardToCase) {
    CreatePersons();
    AddPerson("Smith", 1);
    auto rs = m_connection->Execute("SELECT * FROM " + Dialect().TableName("Persons") + " WHERE " +
                                    Dialect().QuoteIdentifier("Name") + " = 'SMITH'");
    // The check comes after the query, so on PostgreSQL the statement still has to run; only the
    // count is left unchecked.
    if (Backend().name == "Postgres")
        GTEST_SKIP() << "PostgreSQL text compares with case";
    EXPECT_EQ(rs->GetRecordCount(), 1);
}

TEST_P(DataConformance, AnOutsideDatabaseFileIsAttachedWhereTheEngineCan) {
    const CDialect& d = Dialect();
    const auto attach = d.AttachStatement("outside");
    if (!attach)
        GTEST_SKIP() << Backend().name << " attaches no database files";
    // The apostrophe and space would break a path pasted into the statement; here it travels as a
    // parameter.
    const std::string other = m_folder.File("other ' file.db");
    CreateEmptySqliteDatabase(CString::FromUTF8(other));
    m_connection->Execute(*attach, {_variant_t(CString::FromUTF8(other))}, nullptr,
                          adExecuteNoRecords);
    Run("CREATE TABLE " + d.QualifiedName("outside", "Export") + " (" +
        d.ColumnDefinition("N", ColumnKind::Integer) + ")");
    Run("INSERT INTO " + d.QualifiedName("outside", "Export") + " VALUES (42)");
    // Closed before the file is opened on its own. Finding the 42 through a separate connection
    // proves that the row went into the attached file and not into the main database.
    m_connection->Close();

    auto check = std::make_shared<Connection>();
    check->Open(JetConnectString(other));
    EXPECT_EQ(check->Execute("SELECT * FROM Export")->GetCollect(0L).ToLong(), 42);
}
