// What both field binding pages build from a name, without a database: the statement
// that adds a column on each engine, the names refused, and the identity-card items.
#include <gtest/gtest.h>

#include "app/production/IDCardHelper.h"
#include "app/properties/FieldBindingColumn.h"
#include "tests/support/TestSupport.h"

// Names reach the statement only quoted by the engine's own rule, so no name can end
// the identifier early.
TEST(FieldBindingStatement, QuotesTableAndColumnInTheEnginesForm) {
    // A quoted name is changed only where it contains the character that would close it. SQLite
    // and PostgreSQL double the quotation mark and leave "a]b" alone, while SQL Server doubles the
    // closing bracket, giving [a]]b]. The sheet name arrives with its brackets and is not wrapped
    // a second time. SQLite does not enforce the length of a VARCHAR, so there the limit is also
    // written as a CHECK, which quotes the column name again.
    const struct {
        const char* engine;
        CDialect dialect;
        const char* table;
        const char* column;
        ColumnKind kind;
        // Binary columns pass 0, and their expected statements show no length.
        int length;
        const char* expected;
    } cases[] = {
        {"SQLite", CDialect(DialectKind::Sqlite), "员工", "a]b", ColumnKind::VarChar, 50,
         "ALTER TABLE \"员工\" ADD \"a]b\" VARCHAR(50) COLLATE NOCASE CHECK (length(\"a]b\") <= "
         "50)"},
        {"SQLite quote", CDialect(DialectKind::Sqlite), "员\"工", "x\"y", ColumnKind::LongBinary, 0,
         "ALTER TABLE \"员\"\"工\" ADD \"x\"\"y\" BLOB"},
        {"PostgreSQL", CDialect(DialectKind::Postgres), "员工", "照片\"]", ColumnKind::LongBinary,
         0, "ALTER TABLE \"员工\" ADD \"照片\"\"]\" BYTEA"},
        {"PostgreSQL text", CDialect(DialectKind::Postgres), "员工", "路径", ColumnKind::VarChar,
         255, "ALTER TABLE \"员工\" ADD \"路径\" VARCHAR(255)"},
        {"SQL Server", CDialect(DialectKind::SqlServer), "员]工", "a]b", ColumnKind::VarChar, 50,
         "ALTER TABLE [员]]工] ADD [a]]b] NVARCHAR(50)"},
        {"Access", CDialect(DialectKind::Jet), "员工", "名\"字", ColumnKind::VarChar, 50,
         "ALTER TABLE [员工] ADD [名\"字] VARCHAR(50)"},
        {"workbook sheet", CDialect(DialectKind::Jet).WithBracketedTableNames(), "[Sheet1$]",
         "照片", ColumnKind::LongBinary, 0, "ALTER TABLE [Sheet1$] ADD [照片] LONGBINARY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_EQ(AddColumnStatement(c.dialect, U8(c.table), U8(c.column), c.kind, c.length),
                  U8(c.expected));
    }
}

TEST(FieldBindingStatement, RefusesNamesThatCouldLeaveTheirQuotes) {
    // Each name carries one forbidden character, at the start, in the middle or at the end, so a
    // check of one position alone would fail. The refusal repeats the name in front of the fixed
    // text.
    for (const char* name :
         {"a*b", "a.b", "a,b", "<x", "x>", "x?", "a b", "[x", "x]", "x'", "x\"", "x;"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IllegalFieldRefusal(U8(name)),
                  "'" + U8(name) + "'" + U8("这个字段存在'*<>,.?' '空格'等非法字符"));
    }
    // An empty refusal means the name is accepted; letters of any script, digits, underscore and
    // hyphen pass.
    for (const char* name : {"姓名", "Dept_2", "照片-路径"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IllegalFieldRefusal(U8(name)).empty());
    }
    // A name of 120 characters is cut to the limit and not refused.
    EXPECT_EQ(CapFieldName(CString(120, L'名')).length(), static_cast<size_t>(kFieldNameLimit));
}

TEST(IdCardItems, TableOfTheNineItems) {
    // The items lie one after another without gaps, so each offset is the previous offset plus its
    // length: 0 + 31 = 31, 31 + 3 = 34, and so on up to 183 + 9 = 192. Changing one length moves
    // all the items after it.
    const struct {
        int offset;
        int length;
        const char* name;
    } expected[] = {{0, 31, "姓名"},           {31, 3, "性别"},
                    {34, 10, "民族"},          {44, 9, "出生日期"},
                    {53, 71, "住址"},          {124, 19, "公民身份号码"},
                    {143, 31, "签发机关"},     {174, 9, "有效期起始日期"},
                    {183, 9, "有效期截止日期"}};
    ASSERT_EQ(CIDCardHelper::GetFieldCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const IDCardItemInfo* info = CIDCardHelper::GetFieldInfo(i);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->nOffset, expected[i].offset);
        EXPECT_EQ(info->nLength, expected[i].length);
        EXPECT_EQ(U8(info->szName), U8(expected[i].name));
    }
    // The valid indexes are 0 to 8. One past the end and a negative index both give a null
    // pointer, which callers have to test for.
    EXPECT_EQ(CIDCardHelper::GetFieldInfo(9), nullptr);
    EXPECT_EQ(CIDCardHelper::GetFieldInfo(-1), nullptr);
}
