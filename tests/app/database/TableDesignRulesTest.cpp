// The column vocabulary, the column list of CREATE TABLE in each engine's forms, the
// table-name rules and the field editor, without a database.

#include <gtest/gtest.h>

#include "app/database/CommonFields.h"
#include "app/database/FieldTypeIndex.h"
#include "app/database/TableDesign.h"
#include "common/database/DBInfo.h"
#include "platform/data/AdoTypes.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/database/DatabaseEngines.h"
#include "tests/support/TestSupport.h"

// Checks the rules behind the table dialogs as plain functions, mostly with tables of cases that
// name an input and its exact result. Two mappings from ADO types are covered: FieldTypeFromAdo
// gives the index used in the editor, and ColumnKindOfAdo gives the kind used to make a column,
// also for types without an index. BuildColumnList turns fields into SQL, while TableNameRefusal
// and SaveField decide what may get that far. Messages are compared in full, because an operator
// reads them.
TEST(FieldTypeIndex, LabelsLengthRuleAndAdoClasses) {
    // A label's place is its type index, starting with 0 for strings and 1 for integers, so
    // reordering the labels would change the meaning of an index.
    EXPECT_EQ(FieldTypeLabels(), (std::vector<CString>{U8("字符串"), U8("整数"), U8("实数"),
                                                       U8("照片(长字符串)"), U8("日期")}));
    struct Case {
        int ado;
        BYTE index;
    };
    // The types at the end have no index and must say so, rather than pass for the nearest one.
    const Case cases[] = {
        {adSmallInt, FieldTypeInteger},
        {adBigInt, FieldTypeInteger},
        {adUnsignedTinyInt, FieldTypeInteger},
        {adSingle, FieldTypeReal},
        {adDouble, FieldTypeReal},
        {adDate, FieldTypeDate},
        {adDBTime, FieldTypeDate},
        {adDBTimeStamp, FieldTypeDate},
        {adBSTR, FieldTypeString},
        {adVarWChar, FieldTypeString},
        {adLongVarWChar, FieldTypeImage},
        {adLongVarBinary, FieldTypeImage},
        {adBoolean, kNoFieldType},
        {adCurrency, kNoFieldType},
        {adDecimal, kNoFieldType},
        {adGUID, kNoFieldType},
        {adVarBinary, kNoFieldType},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldTypeFromAdo(c.ado), c.index) << "ADO type " << c.ado;
    // Only strings, type 0, have a length. The other types give a definite false, which is not the
    // same as no answer.
    for (int type = 0; type <= 4; ++type)
        EXPECT_EQ(LengthBoxesEnabled(type), std::optional<bool>(type == 0)) << type;
    // With no type selected there is no answer at all, and a caller has to tell this from false.
    EXPECT_EQ(LengthBoxesEnabled(-1), std::nullopt);
}

TEST(FieldTypeIndex, ColumnsWithoutAnIndexKeepTheNearestKind) {
    struct Case {
        int ado;
        int size;
        bool fixed;
        ColumnKind kind;
    };
    // Size and the fixed flag matter as well as the type: adVarWChar of size 40 is VarChar, but of
    // size 0 it is LongText, and a fixed adWChar is Char. Numeric and currency columns become
    // Float.
    const Case cases[] = {
        {adBoolean, 2, true, ColumnKind::Boolean},
        {adNumeric, 19, true, ColumnKind::Float},
        {adCurrency, 8, true, ColumnKind::Float},
        {adGUID, 16, true, ColumnKind::LongText},
        {adVarBinary, 16, false, ColumnKind::LongBinary},
        {adWChar, 10, true, ColumnKind::Char},
        {adVarWChar, 40, false, ColumnKind::VarChar},
        {adVarWChar, 0, false, ColumnKind::LongText},
        {adLongVarWChar, 0, false, ColumnKind::LongText},
        {adDBTimeStamp, 16, true, ColumnKind::DateTime},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnKindOfAdo(c.ado, c.size, c.fixed), c.kind) << "ADO type " << c.ado;
}

TEST(ColumnList, ReservedColumnsInEachEnginesFormsAndTheFieldsAfter) {
    // Reserved names are compared with their case, so this one is kept as a field of its own
    // beside the reserved ID.
    const CString id = "id";
    // CardID is spelled like the reserved column, so the field is left out and the list holds that
    // column once, in its reserved place.
    const std::vector<TableFieldItem> lastCardId{Field("Name", FieldTypeString, 10),
                                                 Field("CardID", FieldTypeString, 20)};
    struct Case {
        const char* name;
        DialectKind dialect;
        // Decides whether the reserved columns are added, while the dialect decides how types and
        // quotes are written. The workbook kinds get none, and a field named ID is left out there
        // too.
        int dbKind;
        std::vector<TableFieldItem> fields;
        const char* list;
    };
    // The variable flag picks the string type: on SQL Server a variable string of 12 is
    // NVARCHAR(12) and a fixed one of 8 is NCHAR(8).
    const Case cases[] = {
        {"empty list, SQL Server",
         DialectKind::SqlServer,
         DbKindSqlServer,
         {},
         "([ID] INT IDENTITY(1,1) PRIMARY KEY,[CardID] NCHAR(20),[打印标识] INT DEFAULT 0)"},
        {"empty list, PostgreSQL",
         DialectKind::Postgres,
         DbKindDataLink,
         {},
         "(\"ID\" SERIAL PRIMARY KEY,\"CardID\" CHAR(20),\"打印标识\" INTEGER DEFAULT 0)"},
        {"last entry CardID", DialectKind::SqlServer, DbKindSqlServer, lastCardId,
         "([ID] INT IDENTITY(1,1) PRIMARY KEY,[CardID] NCHAR(20),[打印标识] INT DEFAULT 0,"
         "[Name] NVARCHAR(10))"},
        {"only reserved names",
         DialectKind::SqlServer,
         DbKindSqlServer,
         {Field("ID", FieldTypeInteger), Field(U8("打印标识"), FieldTypeInteger)},
         "([ID] INT IDENTITY(1,1) PRIMARY KEY,[CardID] NCHAR(20),[打印标识] INT DEFAULT 0)"},
        {"lower-case id kept",
         DialectKind::SqlServer,
         DbKindSqlServer,
         {Field(id, FieldTypeInteger), Field("cardid", FieldTypeString, 8, false)},
         "([ID] INT IDENTITY(1,1) PRIMARY KEY,[CardID] NCHAR(20),[打印标识] INT DEFAULT 0,"
         "[id] INT,[cardid] NCHAR(8))"},
        {"every type, SQL Server",
         DialectKind::SqlServer,
         DbKindSqlServer,
         {Field("S", FieldTypeString, 12), Field("I", FieldTypeInteger), Field("R", FieldTypeReal),
          Field("P", FieldTypeImage), Field("D", FieldTypeDate)},
         "([ID] INT IDENTITY(1,1) PRIMARY KEY,[CardID] NCHAR(20),[打印标识] INT DEFAULT 0,"
         "[S] NVARCHAR(12),[I] INT,[R] REAL,[P] VARBINARY(MAX),[D] DATETIME)"},
        {"workbook",
         DialectKind::Sqlite,
         DbKindExcel2007,
         {Field("Name", FieldTypeString, 10), Field("ID", FieldTypeInteger)},
         "(\"Name\" VARCHAR(10) COLLATE NOCASE CHECK (length(\"Name\") <= 10))"},
        {"workbook, no fields", DialectKind::Sqlite, DbKindExcel2003, {}, "()"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildColumnList(CDialect(c.dialect), c.dbKind, c.fields), U8(c.list)) << c.name;
}

TEST(ColumnList, SqlServerStatementsQuoteTableAndColumnNames) {
    const CDialect d(DialectKind::SqlServer);
    const std::vector<TableFieldItem> fields{Field("a]b", FieldTypeInteger),
                                             Field("x], [y", FieldTypeReal)};
    // Inside brackets only the closing one is special and is doubled: "a]b" becomes [a]]b]. The
    // name "x], [y" thus stays one column, [x]], [y], instead of ending early and starting
    // another.
    EXPECT_EQ("CREATE TABLE " + d.TableName("t]; DROP TABLE x --") + " " +
                  BuildColumnList(d, DbKindSqlServer, fields),
              U8("CREATE TABLE [t]]; DROP TABLE x --] ([ID] INT IDENTITY(1,1) PRIMARY KEY,"
                 "[CardID] NCHAR(20),[打印标识] INT DEFAULT 0,[a]]b] INT,[x]], [y] REAL)"));
    // A name held in brackets is not a way past the quoting.
    EXPECT_EQ(d.TableName("[a]] b]"), "[a]] b]");
    // The lone bracket inside is doubled, which gives the same result as the correctly quoted name
    // above.
    EXPECT_EQ(d.TableName("[a] b]"), "[a]] b]");
}

TEST(TableNameRules, BlanksAndMoreThanTwentyGbkBytesAreRefused) {
    struct Case {
        const char* name;
        // Empty when the name is accepted.
        const char* refusal;
    };
    // The limit counts GBK bytes, two for a Chinese character: ten of them make 20 and pass,
    // eleven make 22 and fail. For ASCII letters the border lies between 20 and 21. Of the white
    // space here only the space is refused; the tab passes.
    const Case cases[] = {
        {"", "请输入表名"},
        {"a b", "表名不能有空格"},
        {"十一个汉字的表名字测试", "表名不能超过20个字符"},
        {"十个汉字的表名字测试", ""},
        {"abcdefghijklmnopqrst", ""},
        {"abcdefghijklmnopqrstu", "表名不能超过20个字符"},
        {"员工\t", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableNameRefusal(U8(c.name)), U8(c.refusal)) << c.name;
}

TEST(FieldEditor, SaveFieldChecksInOrderAndMergesNamesDifferingInCase) {
    struct Case {
        const char* name;
        // 1 for a new table, 0 for an existing one. It decides what happens when the name is
        // already listed.
        int mode;
        FieldEditorValues editor;
        CTableDesign::SaveResult result;
        const char* message;
        std::size_t fields;  // after the save, from one listed field "Name"
    };
    // The length is checked for strings only, so an integer of length 0 is saved. A refused save
    // leaves the one listed field alone; the overwrite also ends with one field, but returns
    // Saved.
    const Case cases[] = {
        {"blank name",
         1,
         {"", 0, 10, true},
         CTableDesign::SaveResult::NoName,
         "请输入新字段名称",
         1},
        {"no type",
         1,
         {"Age", -1, 10, true},
         CTableDesign::SaveResult::NoType,
         "请选择一个字段类型",
         1},
        {"string of length 0",
         1,
         {"Code", 0, 0, true},
         CTableDesign::SaveResult::ZeroLength,
         "字段大小不能为0",
         1},
        {"integer of length 0", 1, {"Age", 1, 0, true}, CTableDesign::SaveResult::Saved, "", 2},
        {"new mode, other case overwrites",
         1,
         {"NAME", 1, 0, false},
         CTableDesign::SaveResult::Saved,
         "",
         1},
        {"modify mode, other case refused",
         0,
         {"nAmE", 1, 0, false},
         CTableDesign::SaveResult::Exists,
         "字段已经存在，不能添加!",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so messages do not carry over. It is never handed to the
        // design: existing before SaveField runs is enough for it to collect them.
        CScriptedPromptService prompts;
        CTableDesign design;
        design.m_nMode = c.mode;
        design.m_fields = {Field("Name", FieldTypeString, 10)};
        EXPECT_EQ(design.SaveField(c.editor), c.result);
        EXPECT_EQ(design.m_fields.size(), c.fields);
        // An empty expected text means that no message was shown, not that an empty one was.
        EXPECT_EQ(prompts.Messages(),
                  c.message[0] ? std::vector<CString>{U8(c.message)} : std::vector<CString>{});
    }
    CScriptedPromptService prompts;
    CTableDesign design;
    // The mode is left at its default, which overwrites a name in another case just as mode 1
    // does.
    design.m_fields = {Field("Name", FieldTypeString, 10)};
    design.SaveField({"NAME", FieldTypeInteger, 0, false});
    // The entry keeps its text and takes the new definition.
    EXPECT_EQ(design.m_fields[0].m_strName, "NAME");
    EXPECT_EQ(design.m_fields[0].m_byType, FieldTypeInteger);
}

TEST(CommonFields, TheTenRowsInListOrder) {
    const auto& rows = CommonFields();
    // Stops the test on a short list, since rows up to index 9 are read below.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].name, U8("姓名"));
    EXPECT_EQ(rows[2].type, FieldTypeInteger);
    EXPECT_EQ(rows[2].variable, 0);
    EXPECT_EQ(rows[7].type, FieldTypeImage);
    // This row shows a shorter text in the list than the name its column gets.
    EXPECT_EQ(rows[8].listText, U8("路径"));
    EXPECT_EQ(rows[8].name, U8("照片路径"));
    EXPECT_EQ(rows[8].length, 255);
    EXPECT_EQ(rows[9].name, U8("职务"));
}
