/*
 * Tests CDBInfo from connecting to detaching, mostly on SQLite files addressed by Jet connection
 * strings. ConnecDB opens a connection and builds the table list; the tests then examine that
 * list, the connection string, the read-only state and the error texts. An empty connection string
 * sends ConnecDB to the data link prompt, which CFixedDataLink answers in place of a dialog. Two
 * further tests cover the mapping of column types and an Access file from the fixtures folder.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/database/DBInfo.h"
#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/DataLinkPrompt.h"
#include "tests/common/database/DatabaseFixture.h"

namespace {

// Answers the data link dialog with a fixed string, or cancels it.
class CFixedDataLink : public IDataLinkPrompt {
public:
    // Installs itself as the current prompt and remembers the one before. The destructor puts that
    // one back, so nested instances must end in reverse order of their creation.
    explicit CFixedDataLink(std::optional<CString> answer) : m_answer(std::move(answer)) {
        m_previous = SetDataLinkPrompt(this);
    }
    ~CFixedDataLink() override { SetDataLinkPrompt(m_previous); }
    std::optional<CString> PromptNew() override {
        ++m_asked;
        return m_answer;
    }
    int m_asked = 0;

private:
    std::optional<CString> m_answer;
    IDataLinkPrompt* m_previous;
};

class DBInfoTest : public testing::Test {
protected:
    // Creates two system tables and two user tables, so the tests expect a count of 2 from this
    // file. MsYsx checks the edge of the filter: it differs from the MSys prefix only in letter
    // case and still counts as a user table.
    void SetUp() override {
        m_path = m_folder.File("cards.mdb");
        MakeDatabase(
            m_path,
            {"CREATE TABLE MSysObjects (a INTEGER)", "CREATE TABLE msysconf (a INTEGER)",
             "CREATE TABLE Persons (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(20))",
             "CREATE TABLE MsYsx (a INTEGER)"});
        m_connect = JetString(m_path);
    }

    std::vector<CString> Names(const CDBInfo& db) const {
        std::vector<CString> names;
        for (int i = 0; i < db.GetTableCount(); ++i)
            names.push_back(db.GetTable(i)->m_strName);
        return names;
    }

    CTempFolder m_folder;
    std::string m_path;
    CString m_connect;
};

}  // namespace

TEST_F(DBInfoTest, ConnectListsUserTablesButNotSystemOnes) {
    CDBInfo db;
    ASSERT_TRUE(db.ConnecDB(m_connect));
    // Names does not sort, so this also fixes the order in which the list is returned.
    EXPECT_EQ(Names(db), (std::vector<CString>{"MsYsx", "Persons"}));
    EXPECT_TRUE(db.IsTableExist("PERSONS"));
    EXPECT_FALSE(db.IsTableExist("Person"));
    // Valid indexes run from 0 to the count minus one; on either side of that range the result is
    // null.
    EXPECT_EQ(db.GetTable(-1), nullptr);
    EXPECT_EQ(db.GetTable(db.GetTableCount()), nullptr);
    EXPECT_EQ(db.GetTable(1)->m_pConnection, db.GetConnectionPrt())
        << "tables share the connection";
    EXPECT_EQ(db.GetConnectString(), m_connect);
    EXPECT_FALSE(db.IsReadOnly());
}

TEST_F(DBInfoTest, SameStringKeepsAnOpenConnectionButReopensAClosedOne) {
    CDBInfo db;
    ASSERT_TRUE(db.ConnecDB(m_connect));
    const _ConnectionPtr first = db.GetConnectionPrt();
    ASSERT_TRUE(db.ConnecDB(m_connect));
    // The same pointer shows that the second call kept the connection instead of opening another.
    EXPECT_EQ(db.GetConnectionPrt(), first);
    // The pointer is shared, so this closes the connection that db itself still holds.
    first->Close();
    ASSERT_TRUE(db.ConnecDB(m_connect)) << "a closed connection is not a connection";
    // first keeps the old object alive, so a new connection cannot take over its address and this
    // comparison stays reliable.
    EXPECT_NE(db.GetConnectionPrt(), first);
    EXPECT_EQ(db.GetConnectionPrt()->GetState(), adStateOpen);
    EXPECT_EQ(db.GetTableCount(), 2);
}

TEST_F(DBInfoTest, FailuresLeaveNoConnection) {
    CDBInfo db;
    // Without a connection the object reports itself as read-only.
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_FALSE(db.ConnecDB(JetString(m_folder.File("missing.mdb"))));
    EXPECT_EQ(db.GetConnectionPrt(), nullptr);
    EXPECT_EQ(CDBInfo::GenerateProviderError(db.GetConnectionPrt()), "");

    // The header is SQLite's, the rest is not: the file opens, its table list fails.
    const std::string broken = m_folder.File("broken.mdb");
    // The header literal ends in a nul that belongs to the file format, so its length of 16 is
    // given explicitly; otherwise that byte would be lost.
    WriteFileBytes(broken, std::string("SQLite format 3\0", 16) + std::string(2000, '\x5a'));
    EXPECT_FALSE(db.ConnecDB(JetString(broken))) << "a failed table list is a failed connect";
    EXPECT_EQ(db.GetConnectionPrt(), nullptr);
    EXPECT_EQ(db.GetTableCount(), 0);
}

TEST_F(DBInfoTest, ExcelKindsKeepWholeSheetsInBrackets) {
    const std::string path = m_folder.File("sheets.mdb");
    MakeDatabase(path, {"CREATE TABLE \"Sheet1$\" (a)", "CREATE TABLE \"'My Sheet$'\" (a)",
                        "CREATE TABLE Photos (a)", "CREATE TABLE \"Sheet1$Print_Area\" (a)"});
    CDBInfo db;
    // Set before ConnecDB, because the table list is built there by the rules of this kind.
    db.m_nDbKind = DbKindExcel2003;
    ASSERT_TRUE(db.ConnecDB(JetString(path)));
    // A whole sheet's name ends in $. The quotes around My Sheet$ are replaced by brackets, while
    // Photos, without a $, and Sheet1$Print_Area, with text after it, are left out.
    EXPECT_EQ(Names(db), (std::vector<CString>{"[My Sheet$]", "[Sheet1$]"}));
    // Lookup ignores case but needs the brackets, since they are part of the listed name.
    EXPECT_TRUE(db.IsTableExist("[sheet1$]"));
    EXPECT_FALSE(db.IsTableExist("Sheet1$"));
}

TEST_F(DBInfoTest, DataLinkRouteConnectsOrCancels) {
    CDBInfo db;
    {
        // The inner scope ends before the next prompt is installed, so each one restores its
        // predecessor in the right order.
        CFixedDataLink cancel(std::nullopt);
        EXPECT_FALSE(db.ConnecDB(CString()));
        EXPECT_EQ(cancel.m_asked, 1);
        EXPECT_EQ(db.GetConnectionPrt(), nullptr);
    }
    CFixedDataLink chosen(m_connect);
    ASSERT_TRUE(db.ConnecDB(CString()));
    EXPECT_EQ(db.GetTableCount(), 2);
    EXPECT_EQ(db.GetConnectString(), m_connect);
}

TEST_F(DBInfoTest, DetachAndAttachMoveTheConnection) {
    CDBInfo db;
    ASSERT_TRUE(db.ConnecDB(m_connect));
    // From here held owns the open connection, while db has lost its list and its string. A second
    // Detach therefore has nothing to give and returns null.
    const _ConnectionPtr held = db.Detach();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetState(), adStateOpen) << "Detach does not close";
    EXPECT_EQ(db.GetTableCount(), 0);
    EXPECT_EQ(db.GetConnectString(), "");
    EXPECT_EQ(db.Detach(), nullptr);

    CDBInfo other;
    EXPECT_FALSE(other.Attach(nullptr));
    ASSERT_TRUE(other.Attach(held));
    EXPECT_EQ(other.GetTableCount(), 2);
    EXPECT_EQ(other.GetConnectString(), m_connect);
    EXPECT_TRUE(other.ConnecDB(m_connect)) << "the string was restored with the connection";
    // ConnecDB keeps a connection only when the string matches, so the unchanged pointer shows
    // that Attach had taken the string over.
    EXPECT_EQ(other.GetConnectionPrt(), held);
}

TEST_F(DBInfoTest, ReadOnlyConnectionsAreReportedSo) {
    CDBInfo db;
    ASSERT_TRUE(db.ConnecDB(m_connect + ";Mode=Read"));
    EXPECT_TRUE(db.IsReadOnly());
}

TEST_F(DBInfoTest, ErrorTextsAreFormattedInOrder) {
    CDBInfo db;
    ASSERT_TRUE(db.ConnecDB(m_connect));
    const auto errors = db.GetConnectionPrt()->GetErrors();
    EXPECT_EQ(CDBInfo::GenerateProviderError(db.GetConnectionPrt()), "");
    // Errors are added by hand to the connection's own collection, which makes the expected text
    // independent of any engine message.
    errors->Add(std::make_shared<Error>("first", "", 1, "x"));
    errors->Add(std::make_shared<Error>("second", "", 2, "x"));
    EXPECT_EQ(CDBInfo::GenerateProviderError(db.GetConnectionPrt()),
              U8("错误描述:\tfirst错误描述:\tsecond"));

    try {
        db.GetConnectionPrt()->Execute("SELECT * FROM Nowhere");
        FAIL();
    } catch (const _com_error& e) {
        // Only one entry is expected, so the two errors added above must be gone once a failing
        // statement has filled the collection.
        EXPECT_EQ(CDBInfo::GenerateProviderError(db.GetConnectionPrt()),
                  U8("错误描述:\t") + errors->GetItem(0)->GetDescription());
        // The code appears as lower-case hexadecimal without a prefix, followed by its meaning,
        // the source and the description, each on its own line.
        EXPECT_EQ(CDBInfo::GenerateComError(e),
                  U8("错误\n\t代码= 80040e14\n\t代码意义 = ") + e.ErrorMessage() +
                      U8("\n\t源 = SQLite\n\t描述 = ") + e.Description() + "\n");
    }
}

TEST(DBInfoTypes, ColumnsAreClassedByAdoType) {
    struct Case {
        WORD type;
        int valueClass;
    };
    // Each pair is an ADO type number and the class it must map to. The three types in class 3,
    // which are 201, 203 and 205, are the same ones that IsImageField accepts below.
    const Case cases[] = {{8, 0},   {129, 0}, {130, 0}, {200, 0}, {202, 0}, {2, 1},
                          {3, 1},   {16, 1},  {20, 1},  {4, 2},   {5, 2},   {201, 3},
                          {203, 3}, {205, 3}, {7, 4},   {133, 4}, {134, 4}, {135, 4},
                          {6, 5},   {11, 5},  {204, 5}, {0, 5},   {21, 5},  {131, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CDBInfo::MapFieldType(c.type), c.valueClass) << c.type;
    for (DWORD t : {201u, 203u, 205u})
        EXPECT_TRUE(IsImageField(t));
    for (DWORD t : {200u, 204u, 128u})
        EXPECT_FALSE(IsImageField(t));
}

TEST(DBInfoAccess, AGenuineAccessFileIsListedReadOnly) {
    CDBInfo db;
    ASSERT_TRUE(db.ConnecDB(CString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                            VELLINO_FIXTURES_DIR + "/access/nwind.mdb"));
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_EQ(db.GetTableCount(), 9);
    for (int i = 0; i < db.GetTableCount(); ++i)
        EXPECT_FALSE(db.GetTable(i)->m_strName.StartsWith("MSys"));
    ASSERT_TRUE(db.IsTableExist("employees"));
    CTableInfo* employees = nullptr;
    // IsTableExist answers only yes or no, so the list is searched for the table itself. This
    // comparison is exact, unlike the lookup above, which found the table by its lower-case name.
    for (int i = 0; i < db.GetTableCount(); ++i) {
        if (db.GetTable(i)->m_strName == "Employees")
            employees = db.GetTable(i);
    }
    ASSERT_NE(employees, nullptr);
    ASSERT_TRUE(employees->Open(FALSE));
    EXPECT_TRUE(employees->IsFieldExits("Photo"));
    int photo = -1;
    // Columns are reached by index, so the loop finds the position of Photo by name for the image
    // check that follows.
    for (int i = 0; i < employees->GetFiledCount(); ++i) {
        if (employees->GetFiledName(i) == "Notes") {
            EXPECT_EQ(CTableInfo::TypeName(employees->GetFiledType(i)), U8("图像"));
        }
        if (employees->GetFiledName(i) == "Photo")
            photo = i;
    }
    EXPECT_TRUE(employees->IsImageField(photo));
}
