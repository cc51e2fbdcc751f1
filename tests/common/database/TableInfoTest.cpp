/*
 * Checks how a table's column list is read from a database file, kept, renewed and copied. Before
 * each fixture test a new file with the seven-column table Persons is made and connected, and
 * m_table is taken from that connection. Open fills the column list, and the getters then answer
 * by column index; two tests add a column after the list was read, to tell a kept list from a
 * fresh one. The last test needs no database, since it checks the static TypeName.
 */
#include <gtest/gtest.h>

#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "platform/data/Connection.h"
#include "tests/common/database/DatabaseFixture.h"

namespace {

class TableInfoTest : public testing::Test {
protected:
    void SetUp() override {
        m_path = m_folder.File("cards.mdb");
        MakeDatabase(
            m_path,
            {"CREATE TABLE Persons (ID INTEGER PRIMARY KEY AUTOINCREMENT, \" Name \" VARCHAR(20) "
             "NOT "
             "NULL, Code CHAR(8), Note MEMO, Photo LONGBINARY, Price CURRENCY, Born DATETIME)"});
        // A failed connection ends SetUp here, and the test body is then not run on an m_table
        // left null.
        ASSERT_TRUE(m_db.ConnecDB(JetString(m_path)));
        m_table = m_db.GetTable(0);
    }

    // Members are destroyed in reverse order, so m_db goes before the folder that holds its file.
    CTempFolder m_folder;
    std::string m_path;
    CDBInfo m_db;
    CTableInfo* m_table = nullptr;
};

}  // namespace

TEST_F(TableInfoTest, ColumnsAreReadWithTypesSizesAndFlags) {
    ASSERT_TRUE(m_table->Open(FALSE));
    struct Expected {
        const char* name;
        BYTE type;
        int length;
        BOOL var, write, null;
        const char* typeName;
    };
    // Price is writable although its type name says writing is not supported, so the flag and the
    // name come apart. The counter column ID is the one that cannot be written.
    const Expected expected[] = {
        {"ID", 3, 4, FALSE, FALSE, FALSE, "整形"},
        {" Name ", 202, 20, TRUE, TRUE, FALSE, "字符串"},
        {"Code", 130, 8, FALSE, TRUE, TRUE, "字符串"},
        {"Note", 203, 536870910, TRUE, TRUE, TRUE, "图像"},
        {"Photo", 205, 1073741823, TRUE, TRUE, TRUE, "图像"},
        {"Price", 6, 8, FALSE, TRUE, TRUE, "*adCurrency 不支持写*"},
        {"Born", 7, 8, FALSE, TRUE, TRUE, "日期"},
    };
    // Stops on a mismatch, because the loop below indexes expected by the table's own count.
    ASSERT_EQ(m_table->GetFiledCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < m_table->GetFiledCount(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(m_table->GetFiledName(i), e.name) << "names are kept as the database has them";
        EXPECT_EQ(m_table->GetFiledType(i), e.type);
        EXPECT_EQ(m_table->GetFiledLength(i), e.length);
        EXPECT_EQ(m_table->IsFiledVar(i), e.var);
        EXPECT_EQ(m_table->IsFiledCanWrite(i), e.write);
        EXPECT_EQ(m_table->IsFiledCanBeNull(i), e.null);
        EXPECT_EQ(CTableInfo::TypeName(m_table->GetFiledType(i)), U8(e.typeName));
        EXPECT_EQ(m_table->IsImageField(i), e.type == 203 || e.type == 205);
    }
    // Case is ignored, but spaces count and a leading part of a name is no match.
    EXPECT_TRUE(m_table->IsFieldExits(" name "));
    EXPECT_FALSE(m_table->IsFieldExits("Nam"));
    EXPECT_FALSE(m_table->IsFieldExits("Name")) << "the database has no column of that name";
    EXPECT_TRUE(m_table->IsFieldStringCompitable(1));
    EXPECT_FALSE(m_table->IsFieldStringCompitable(4));
    // count is one past the last column. An index out of range gives an empty name, 0 or FALSE
    // rather than an error.
    const int count = m_table->GetFiledCount();
    EXPECT_EQ(m_table->GetFiledName(count), "");
    EXPECT_EQ(m_table->GetFiledType(-1), 0);
    EXPECT_EQ(m_table->GetFiledLength(count), 0);
    EXPECT_FALSE(m_table->IsFiledVar(-1));
    EXPECT_FALSE(m_table->IsFiledCanWrite(count));
}

TEST_F(TableInfoTest, OpenReadsOnceUnlessReloaded) {
    ASSERT_TRUE(m_table->Open(FALSE));
    m_db.GetConnectionPrt()->Execute("ALTER TABLE Persons ADD Extra INTEGER", nullptr,
                                     adExecuteNoRecords);
    EXPECT_TRUE(m_table->Open(FALSE));
    EXPECT_EQ(m_table->GetFiledCount(), 7);
    EXPECT_TRUE(m_table->Open(TRUE));
    EXPECT_EQ(m_table->GetFiledCount(), 8);
}

TEST_F(TableInfoTest, FailedOpenLeavesNoColumns) {
    ASSERT_TRUE(m_table->Open(FALSE));
    CTableInfo empty;
    empty.m_pConnection = m_db.GetConnectionPrt();
    EXPECT_FALSE(empty.Open(FALSE)) << "no name";
    // The name is what Open looks up, and TRUE is needed because the earlier list would otherwise
    // be kept.
    m_table->m_strName = "Gone";
    EXPECT_FALSE(m_table->Open(TRUE));
    EXPECT_EQ(m_table->GetFiledCount(), 0) << "no partial or stale column list";
    EXPECT_FALSE(m_table->IsFieldExits("ID"));
}

TEST_F(TableInfoTest, CopyTakesNameAndColumnsButNotTheOpenState) {
    ASSERT_TRUE(m_table->Open(FALSE));
    CTableInfo copy;
    m_table->CopyTable(&copy);
    m_table->CopyTable(nullptr);
    EXPECT_EQ(copy.m_strName, "Persons");
    EXPECT_EQ(copy.GetFiledCount(), 7);
    EXPECT_EQ(copy.GetFiledName(1), " Name ");
    EXPECT_EQ(copy.m_pConnection, nullptr);
    EXPECT_FALSE(copy.Open(FALSE)) << "not opened, and no connection of its own";
    // With a connection the copy's first Open reads the database although it already holds seven
    // copied columns, so Extra is found.
    copy.m_pConnection = m_db.GetConnectionPrt();
    m_db.GetConnectionPrt()->Execute("ALTER TABLE Persons ADD Extra INTEGER", nullptr,
                                     adExecuteNoRecords);
    EXPECT_TRUE(copy.Open(FALSE));
    EXPECT_EQ(copy.GetFiledCount(), 8) << "the copy reads the columns again";
}

TEST(TableInfoTypeNames, EveryAdoTypeHasItsName) {
    struct Case {
        BYTE type;
        const char* name;
    };
    const Case cases[] = {{2, "16位整数"},
                          {20, "整形"},
                          {133, "日期"},
                          {11, "布尔"},
                          {14, "十进制数"},
                          {19, "32位无符号整数"},
                          {128, "字节"},
                          {134, "时间"},
                          {135, "日期时间"},
                          {201, "图像"},
                          {0, "*adEmpty 不支持写*"},
                          {204, "*adVarBinary 不支持写*"},
                          {139, "*adVarNumeric 不支持写*"},
                          {15, "*未知*"},
                          {255, "*未知*"}};
    // The cast prints the type as a number, since a BYTE would be streamed as a character.
    for (const auto& c : cases)
        EXPECT_EQ(CTableInfo::TypeName(c.type), U8(c.name)) << int(c.type);
}
