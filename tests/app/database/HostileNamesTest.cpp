// Table and column names that would change a statement if they entered it unquoted go
// through create, bind, rebuild and export as names, on every engine: each either works
// under its own name or fails as the engine's rules say, and the statements do nothing
// else (the sentinel table stays).

#include "app/database/BandTableChoice.h"
#include "app/database/DataExport.h"
#include "app/database/TableDesign.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "tests/app/database/DatabaseEngines.h"

namespace {

// The single test sends the rows of kNames through one shared database, so tables made by earlier
// rows are still there for later ones. A row's expected outcome decides how far it goes: a name
// that is refused or fails in the engine stops after the create checks. A working name is created
// by one CTableDesign, bound with CBandTableChoice, rebuilt by a second CTableDesign and exported
// with CDataExport. The exported file is then read back over a connection of its own.
enum class Outcome { Works, Refused, EngineFails };

struct HostileName {
    const char* label;
    const char* table;
    const char* column;
    Outcome sqlite;    // SQLite, also through sqliteodbc
    Outcome postgres;  // identifiers of at most 63 bytes, case kept inside quotes
};

// The table names hold no space, since the name rule refuses one, while column names may. Eleven
// Chinese characters take 22 GBK bytes, over the limit of 20, so that row is refused before an
// engine sees it. The long column has 26 characters of three UTF-8 bytes, 78 in all, which only
// PostgreSQL's limit of 63 rejects.
const HostileName kNames[] = {
    {"closing bracket", "a]b", "c]d", Outcome::Works, Outcome::Works},
    {"bracketed name", "[x]", "[y]]", Outcome::Works, Outcome::Works},
    {"double quote", "q\"t", "x\"y", Outcome::Works, Outcome::Works},
    {"single quote", "it's", "o'k", Outcome::Works, Outcome::Works},
    {"statement separator", "t;DROP", "c); DROP TABLE sentinel; --", Outcome::Works,
     Outcome::Works},
    {"comment", "--t", "-- c", Outcome::Works, Outcome::Works},
    {"Chinese", "员工表", "姓名", Outcome::Works, Outcome::Works},
    {"long Chinese column", "十个汉字的表名字测试",
     "这是一个由二十五个汉字组成的非常长的字段名称用来测试", Outcome::Works, Outcome::EngineFails},
    {"eleven Chinese characters", "十一个汉字的表名字测试", "姓名", Outcome::Refused,
     Outcome::Refused},
    {"other case of a table", "SENTINEL", "n", Outcome::EngineFails, Outcome::Works},
};

}  // namespace

TEST_P(DatabaseDialogsOnEngines, HostileNamesStayNames) {
    const CDialect& d = Dialect();
    const bool postgres = d.Kind() == DialectKind::Postgres;
    // Must exist before the loop: the last row collides with it on SQLite, which ignores case in
    // table names, and every row checks that it is still there.
    Run("CREATE TABLE " + d.TableName("sentinel") + " (" +
        d.ColumnDefinition("n", ColumnKind::Integer) + ")");
    int exported = 0;
    for (const HostileName& h : kNames) {
        SCOPED_TRACE(h.label);
        const CString table = U8(h.table);
        const CString typed = U8(h.column);
        const Outcome expected = postgres ? h.postgres : h.sqlite;

        CTableDesign design = Design(1, table);
        design.SaveField({typed, FieldTypeString, 20, true});
        // The field editor takes a name in another case for the same field, and its
        // definition with the name as typed last.
        const CString column = typed.Upper();
        design.SaveField({column, FieldTypeString, 30, true});
        // One entry shows that the second save replaced the first. The upper-case spelling has
        // won, so for "c]d" the checks below expect "C]D".
        ASSERT_EQ(design.m_fields.size(), 1u);
        const auto created = design.Create();
        EXPECT_EQ(created == CTableDesign::CreateResult::Created, expected == Outcome::Works);
        // With the line above this pins all three outcomes: a name that fails in the engine must
        // give neither Created nor NameRefused.
        EXPECT_EQ(created == CTableDesign::CreateResult::NameRefused, expected == Outcome::Refused);
        EXPECT_TRUE(HasTable("sentinel"));
        if (expected != Outcome::Works) {
            if (expected == Outcome::EngineFails) {
                // A failed create leaves no table of its name. SENTINEL is exempt, because a match
                // there can be the sentinel table itself.
                EXPECT_FALSE(HasTable(table) && table != "SENTINEL");
            }
            continue;
        }
        EXPECT_EQ(Columns(table), (std::vector<CString>{"ID", "CardID", U8("打印标识"), column}));

        CTableInfo bound;
        // Binds under the other case, "a]b" as "A]B", so Preselection has to match without case
        // and Apply has to write back the real spelling.
        bound.m_strName = table.Lower() == table ? table.Upper() : table.Lower();
        const auto names = CBandTableChoice::Names("x", &m_db);
        const int chosen = CBandTableChoice::Preselection(names, &bound);
        ASSERT_GE(chosen, 0);
        CBandTableChoice::Apply(names, chosen, &m_db, &bound);
        EXPECT_EQ(bound.m_strName, table);
        EXPECT_EQ(bound.GetFiledName(3), column);

        CTableDesign rebuild = Design(0, table);
        ASSERT_TRUE(rebuild.LoadTable());
        // In mode 0 a listed name in another case is refused, where the new-table mode above
        // overwrote the entry.
        EXPECT_EQ(rebuild.SaveField({column.Lower(), FieldTypeInteger, 0, false}),
                  CTableDesign::SaveResult::Exists);
        EXPECT_EQ(rebuild.SaveField({"extra", FieldTypeInteger, 0, false}),
                  CTableDesign::SaveResult::Saved);
        ASSERT_EQ(rebuild.Create(), CTableDesign::CreateResult::Created);
        EXPECT_EQ(Columns(table),
                  (std::vector<CString>{"ID", "CardID", U8("打印标识"), column, "extra"}));

        // Inserted after the rebuild, which empties the table. The name goes in twice, quoted as
        // an identifier and bound as a value, so the export can be checked for both.
        m_db.GetConnectionPrt()->Execute(
            "INSERT INTO " + d.TableName(table) + " (" + d.QuoteIdentifier(column) + ") VALUES (?)",
            {_variant_t(column)}, nullptr, adExecuteNoRecords);
        CDataExport out;
        out.m_pDBInfo = &m_db;
        out.m_pTable = &bound;
        // Opened again because the rebuild has added "extra" since the table was bound.
        bound.Open(TRUE);
        const auto target =
            out.PrepareTarget(CString::FromUTF8(m_folder.File("out" + std::to_string(++exported))));
        ASSERT_TRUE(target);
        ASSERT_TRUE(out.Export({column, "extra"}, *target)) << m_prompts.Messages().back();
        CDBInfo copy;
        ASSERT_TRUE(copy.ConnecDB(JetConnectString(target->utf8_string())));
        ASSERT_EQ(copy.GetTableCount(), 1);
        EXPECT_EQ(copy.GetTable(0)->m_strName, d.BareTableName(table));
        auto rs = copy.GetConnectionPrt()->Execute(
            "SELECT * FROM " +
            copy.GetConnectionPrt()->Dialect().TableName(d.BareTableName(table)));
        // The export asked for this column first, so it is column 0 of the copy.
        EXPECT_EQ(rs->GetFields()->GetItem(_variant_t(0L))->GetName(), column);
        EXPECT_EQ(rs->GetCollect(0L).ToString(), column);
    }
    EXPECT_EQ(CountRows("sentinel"), 0);
    EXPECT_EQ(Columns("sentinel"), std::vector<CString>{"n"});
}
