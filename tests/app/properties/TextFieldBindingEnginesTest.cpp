// The text field binding page's rules on real databases of every engine.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "app/database/CommonFields.h"
#include "tests/app/properties/FieldBindingFixture.h"

namespace {

using Entries = std::vector<CString>;

// The list starts with the entry for adding a field, so real columns begin at index 1.
Entries Names(const CTextFieldPro& page) {
    return page.m_fields.Names();
}

// Throws for an unknown label, so a misspelled name in a test stops it instead of arranging some
// other field.
const CommonField& Common(const char* listText) {
    for (const CommonField& field : CommonFields()) {
        if (field.listText == U8(listText))
            return field;
    }
    throw std::runtime_error("no such common field");
}

}  // namespace

using TextFieldBinding = CFieldBindingTest;

// Long texts and binaries are no text columns, and the three reserved columns belong to
// the system.
TEST_P(TextFieldBinding, OffersTheBindableColumnsInTableOrder) {
    CTextFieldPro page(CardObjectDynamicText);
    Hand(page, TextBoundTo(U8("部门")));
    EXPECT_EQ(Names(page), (Entries{U8("<添加字段>"), U8("姓名"), U8("部门")}));
    // Index 0 is the adding entry and 1 the first column, so the bound column, second of the two
    // offered, is 2.
    EXPECT_EQ(page.m_fields.m_nIndex, 2);
    EXPECT_EQ(page.m_fields.m_byColumnState, CFieldEntryList::ColumnExisting);
    EXPECT_EQ(page.m_nLength, 20);
    EXPECT_EQ(page.m_idItems.size(), 9u);
    EXPECT_EQ(page.FieldInfo(), U8("数据库字段：部门\r\n字段长度：20\r\n字段类型：String\r\n"
                                   "字段所属表：员工"));
}

TEST_P(TextFieldBinding, AnObjectBoundToAGoneColumnShowsNoNameAndIsMarkedModified) {
    CTextFieldPro page(CardObjectDynamicText);
    CDynamicText* text = TextBoundTo(U8("旧字段"));
    Hand(page, text);
    // The page shows an empty name, but the object keeps the old one. Only its modified flag
    // changes, and that already when it is handed over.
    EXPECT_TRUE(page.m_fields.m_strName.empty());
    EXPECT_EQ(page.m_fields.m_byColumnState, CFieldEntryList::ColumnNew);
    EXPECT_EQ(text->m_bModified, 1);
    EXPECT_EQ(text->m_strFieldName, U8("旧字段"));
}

// Each refusal shows its message, leaves the object as it was and runs no statement.
TEST_P(TextFieldBinding, RefusalsChangeNothing) {
    // Adds a column spelled "Dept" so that the last case can type "dept" and be refused although
    // the case differs.
    Run("ALTER TABLE " + Dialect().TableName(U8("员工")) + " ADD " +
        Dialect().ColumnDefinition("Dept", ColumnKind::VarChar, 20));
    // The bound table was opened before the column existed, so it is opened again to take the new
    // column in.
    m_doc->m_boundTable.Open(TRUE);
    // These two stay without a connection and without a table. The cases store their addresses in
    // the page, so they are declared to outlive every page made in the loop.
    CDBInfo unconnected;
    CTableInfo unbound;
    struct Case {
        const char* name;
        std::function<void(CTextFieldPro&)> arrange;
        CString text;
        const char* message;
    };
    // Each case names its arrangement, the text passed to Apply and the one message expected.
    // Brackets, quotes and semicolons are refused with the same message as the characters it
    // lists. The "first entry" case falls under that rule too, because its label contains '<' and
    // '>'.
    const Case cases[] = {
        {"no connection", [&](CTextFieldPro& p) { p.Protocol().m_pDBInfo = &unconnected; },
         U8("姓名"), "您还没有连接数据库或数据库连接无效，请连接数据库后在进行字段绑定"},
        {"no bound table", [&](CTextFieldPro& p) { p.Protocol().m_pBoundTable = &unbound; },
         U8("姓名"), "没有绑定表，请绑定表"},
        {"picture field", [](CTextFieldPro& p) { p.OnCommonField(Common("照片")); }, U8("照片"),
         "文本字段不能设定为图像类型"},
        {"empty name", [](CTextFieldPro& p) { p.OnFieldText(""); }, "", "请输入要绑定的字段"},
        {"blank", [](CTextFieldPro& p) { p.OnFieldText("a b"); }, "a b",
         "'a b'这个字段存在'*<>,.?' '空格'等非法字符"},
        {"closing bracket", [](CTextFieldPro& p) { p.OnFieldText("a]b"); }, "a]b",
         "'a]b'这个字段存在'*<>,.?' '空格'等非法字符"},
        {"double quote", [](CTextFieldPro& p) { p.OnFieldText("a\"b"); }, "a\"b",
         "'a\"b'这个字段存在'*<>,.?' '空格'等非法字符"},
        {"statement end", [](CTextFieldPro& p) { p.OnFieldText("a;b"); }, "a;b",
         "'a;b'这个字段存在'*<>,.?' '空格'等非法字符"},
        {"apostrophe", [](CTextFieldPro& p) { p.OnFieldText("a'b"); }, "a'b",
         "'a'b'这个字段存在'*<>,.?' '空格'等非法字符"},
        {"first entry", [](CTextFieldPro& p) { p.OnFieldSelected(0); }, U8("<添加字段>"),
         "'<添加字段>'这个字段存在'*<>,.?' '空格'等非法字符"},
        {"typed existing name", [](CTextFieldPro& p) { p.OnFieldText(U8("姓名")); }, U8("姓名"),
         "'姓名'这个字段已经有了\n重起一个字段名"},
        {"existing in other case", [](CTextFieldPro& p) { p.OnFieldText("dept"); }, "dept",
         "'dept'这个字段已经有了\n重起一个字段名"},
    };
    // Taken after "Dept" was added, so the comparison in the loop covers only what the refused
    // applies might do.
    const std::vector<CString> columns = Columns(U8("员工"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page and a new text for each case, so nothing arranged earlier carries over.
        CTextFieldPro page(CardObjectDynamicText);
        CDynamicText* text = TextBoundTo(U8("部门"));
        Hand(page, text);
        // Runs after Hand, because handing over the object sets up the page's state, and the case
        // has to replace part of it.
        c.arrange(page);
        EXPECT_FALSE(page.Apply(c.text, CTextFieldPro::SourceDatabase, -1));
        // Comparing the whole list means exactly one message: a second one or none fails as well.
        EXPECT_EQ(NewMessages(), std::vector<CString>{U8(c.message)});
        EXPECT_EQ(text->m_strFieldName, U8("部门"));
        EXPECT_EQ(text->m_bModified, 0);
        EXPECT_EQ(Columns(U8("员工")), columns);
        EXPECT_EQ(m_sink.m_nSteps, 0);
    }
}

TEST_P(TextFieldBinding, ATypedNewNameAddsAVariableColumnOfFiftyAndBinds) {
    CTextFieldPro page(CardObjectDynamicText);
    CDynamicText* text = TextBoundTo(U8("部门"));
    Hand(page, text);
    page.OnFieldText(U8("职务"));
    ASSERT_TRUE(page.Apply(U8("职务"), CTextFieldPro::SourceDatabase, -1));
    EXPECT_TRUE(NewMessages().empty());
    const std::vector<CString> columns = Columns(U8("员工"));
    // An added column goes to the end of the table, so the last name is the new one.
    EXPECT_EQ(columns.back(), U8("职务"));
    EXPECT_EQ(text->m_strFieldName, U8("职务"));
    // The column holds 50 characters, while the object gets a display length of 30. The two
    // lengths are separate, and the page shows the column's.
    EXPECT_EQ(text->m_nFieldLength, 30);
    EXPECT_EQ(text->m_nIdCardItem, -1);
    EXPECT_EQ(text->m_bModified, 1);
    EXPECT_EQ(m_sink.m_nSteps, 1);
    // The page now offers it as an existing column of 50 characters.
    EXPECT_EQ(Names(page).back(), U8("职务"));
    EXPECT_EQ(page.m_fields.m_byColumnState, CFieldEntryList::ColumnExisting);
    EXPECT_EQ(page.m_nLength, 50);
}

// The column added here is 20 wide like the department column, but its display length is 2 because
// of its name. The department has no such rule and takes the 20 of its column.
TEST_P(TextFieldBinding, DisplayLengthFollowsTheColumnAndTheTwoShortNames) {
    Run("ALTER TABLE " + Dialect().TableName(U8("员工")) + " ADD " +
        Dialect().ColumnDefinition(U8("性别"), ColumnKind::VarChar, 20));
    m_doc->m_boundTable.Open(TRUE);
    const struct {
        const char* column;
        int display;
    } cases[] = {{"姓名", 10}, {"性别", 2}, {"部门", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        CTextFieldPro page(CardObjectDynamicText);
        CDynamicText* text = TextBoundTo("");
        Hand(page, text);
        const Entries names = Names(page);
        // The position is looked up by name, since the added column's index depends on what the
        // list offers.
        const int entry =
            static_cast<int>(std::find(names.begin(), names.end(), U8(c.column)) - names.begin());
        page.OnFieldSelected(entry);
        ASSERT_TRUE(page.Apply(U8(c.column), CTextFieldPro::SourceDatabase, -1));
        EXPECT_EQ(text->m_strFieldName, U8(c.column));
        EXPECT_EQ(text->m_nFieldLength, c.display);
    }
}

// A common field the table already has is bound as it stands; typing its name is still
// taken for a new column and refused.
TEST_P(TextFieldBinding, ACommonFieldThatExistsBindsWithoutAStatement) {
    CTextFieldPro page(CardObjectDynamicText);
    CDynamicText* text = TextBoundTo(U8("部门"));
    Hand(page, text);
    const std::vector<CString> columns = Columns(U8("员工"));
    page.OnCommonField(Common("姓名"));
    // Choosing the common field selects the existing column's entry, which is why Apply treats it
    // as a binding and not as a new column.
    EXPECT_EQ(page.m_fields.m_nIndex, 1);
    ASSERT_TRUE(page.Apply(U8("姓名"), CTextFieldPro::SourceDatabase, -1));
    EXPECT_TRUE(NewMessages().empty());
    EXPECT_EQ(Columns(U8("员工")), columns);
    EXPECT_EQ(text->m_strFieldName, U8("姓名"));
    EXPECT_EQ(text->m_nFieldLength, 10);

    // The address is not in the table yet, so the same call now leads Apply to add a column before
    // it binds.
    page.OnCommonField(Common("地址"));
    ASSERT_TRUE(page.Apply(U8("地址"), CTextFieldPro::SourceDatabase, -1));
    EXPECT_EQ(Columns(U8("员工")).back(), U8("地址"));
    EXPECT_EQ(text->m_strFieldName, U8("地址"));
}

TEST_P(TextFieldBinding, TheIdCardItemIsStoredAndClearedAgain) {
    CTextFieldPro page(CardObjectDynamicText);
    CDynamicText* text = TextBoundTo(U8("姓名"));
    Hand(page, text);
    page.OnSourceChange(CTextFieldPro::SourceIdCard);
    EXPECT_TRUE(page.m_bIdItemsEnabled);
    page.OnIdItemChange(3);
    EXPECT_EQ(page.m_nLength, 14);  // a date with its year, month and day characters
    ASSERT_TRUE(page.Apply(U8("姓名"), CTextFieldPro::SourceIdCard, 3));
    EXPECT_EQ(text->m_nIdCardItem, 3);

    // Handing the same text over again makes the page read the source and item back from the
    // object, not from what was chosen on the page.
    Hand(page, text);
    EXPECT_EQ(page.m_nSource, CTextFieldPro::SourceIdCard);
    EXPECT_EQ(page.m_nIdItem, 3);
    page.OnSourceChange(CTextFieldPro::SourceDatabase);
    EXPECT_FALSE(page.m_bIdItemsEnabled);
    // The item is still passed as 3, but with the database as source Apply stores -1, so the
    // source decides and not the item.
    ASSERT_TRUE(page.Apply(U8("姓名"), CTextFieldPro::SourceDatabase, 3));
    EXPECT_EQ(text->m_nIdCardItem, -1);
    EXPECT_EQ(m_sink.m_nSteps, 2);
}

// PostgreSQL cuts a name to 63 bytes; the object must not be bound to a column that does
// not exist. The other engines keep the whole name.
TEST_P(TextFieldBinding, ANameTheEngineDoesNotKeepIsReportedAndNotBound) {
    // Thirty characters of three UTF-8 bytes each are 90 bytes. A cut at 63 would keep the first
    // 21 characters, which is a different column name.
    const CString name = U8("很长的中文字段名称一二三四五六七八九十一二三四五六七八九十一");
    ASSERT_EQ(name.length(), 30u);
    CTextFieldPro page(CardObjectDynamicText);
    CDynamicText* text = TextBoundTo(U8("部门"));
    Hand(page, text);
    page.OnFieldText(name);
    const bool applied = page.Apply(name, CTextFieldPro::SourceDatabase, -1);
    // Read after Apply on purpose, to see what is really in the table and not what the page
    // believes.
    const std::vector<CString> columns = Columns(U8("员工"));
    if (IsPostgres()) {
        EXPECT_FALSE(applied);
        const std::vector<CString> messages = NewMessages();
        ASSERT_EQ(messages.size(), 1u);
        // Only the beginning is compared; the text after the line break is left open and printed
        // if the check fails.
        EXPECT_TRUE(messages[0].StartsWith(U8("无法修改表\n"))) << messages[0];
        EXPECT_EQ(text->m_strFieldName, U8("部门"));
        // The count takes in the columns the page doesn't offer, such as the reserved ones, and
        // must be that of the table before the attempt.
        EXPECT_EQ(columns.size(), 6u);  // the cut column was rolled back
        EXPECT_EQ(m_sink.m_nSteps, 0);
    } else {
        EXPECT_TRUE(applied);
        EXPECT_EQ(columns.back(), name);
        EXPECT_EQ(text->m_strFieldName, name);
    }
}

// A dynamic barcode takes its binding in the same way, through its own page.
TEST_P(TextFieldBinding, ABarcodePageBindsBarcodesOnly) {
    CTextFieldPro page(CardObjectDynamicBarCode);
    auto* code = static_cast<CDynamicBarCode*>(Add(CardObjectDynamicBarCode));
    Hand(page, code);
    page.OnFieldSelected(1);
    ASSERT_TRUE(page.Apply(U8("姓名"), CTextFieldPro::SourceDatabase, -1));
    EXPECT_EQ(code->m_strFieldName, U8("姓名"));
    EXPECT_EQ(code->m_nFieldLength, 10);

    CDynamicText* text = TextBoundTo(U8("部门"));
    // The same page is now handed a text while it was made for barcodes. Apply has to refuse, and
    // the text keeps its old binding.
    Hand(page, text);
    EXPECT_FALSE(page.Apply(U8("姓名"), CTextFieldPro::SourceDatabase, -1));
    EXPECT_EQ(text->m_strFieldName, U8("部门"));
}

// Inside a modal property dialog an apply ends the dialog with OK, which takes the undo
// step; a refused apply leaves it open.
TEST_P(TextFieldBinding, AHostedPageEndsItsContainerOnlyWhenApplied) {
    CTextFieldPro page(CardObjectDynamicText);
    CContainerDouble container;
    CDynamicText* text = TextBoundTo(U8("部门"));
    Hand(page, text);
    // Set after Hand and before the first Apply, so both the refused and the successful apply run
    // as hosted.
    page.Protocol().m_bHosted = TRUE;
    page.Protocol().m_pContainer = &container;
    page.OnFieldText("");
    EXPECT_FALSE(page.Apply("", CTextFieldPro::SourceDatabase, -1));
    // The refused apply must not reach the container, or the dialog would close over an entry the
    // user still has to correct.
    EXPECT_EQ(container.m_nOk, 0);
    page.OnFieldSelected(1);
    ASSERT_TRUE(page.Apply(U8("姓名"), CTextFieldPro::SourceDatabase, -1));
    EXPECT_EQ(container.m_nOk, 1);
    EXPECT_EQ(m_sink.m_nSteps, 0);
    // Over both applies there is a single redraw and no undo step from the page itself.
    EXPECT_EQ(m_sink.m_nRedraws, 1);
}
