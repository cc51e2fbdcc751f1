// Export of the bound table's columns into a new database file, from every engine: the
// columns in the order listed, the rows with their types as Debian's sqlite3 tool reads
// them, and a target that is never a file the program holds.

#include <sys/stat.h>

#include "platform/data/Connection.h"
#include "tests/app/database/DatabaseEngines.h"

namespace {

// What sqlite3 prints for a statement on the file, lines joined with "\n".
std::string Sqlite3(const std::string& file, const std::string& sql) {
    const auto quoted = [](const std::string& s) {
        std::string out = "'";
        for (char c : s)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    return RunCommand("sqlite3 -batch " + quoted(file) + " " + quoted(sql)).value_or("<failed>");
}

}  // namespace

TEST_P(DataExportOnEngines, RowsArriveWithTheirTypesInTheOrderListed) {
    const auto columns = m_export.Columns();
    EXPECT_EQ(columns,
              (std::vector<CString>{U8("照片"), "Born", "Height", "Age", U8("姓名"), "ID"}));
    const std::string target = m_folder.File("it's out");
    const auto prepared = m_export.PrepareTarget(CString::FromUTF8(target));
    ASSERT_TRUE(prepared);
    EXPECT_EQ(*prepared, CString::FromUTF8(target) + ".mdb");
    ASSERT_TRUE(m_export.Export({U8("照片"), "Born", "Height", "Age", U8("姓名")}, *prepared));
    EXPECT_EQ(m_prompts.Messages().back(), U8("导出成功"));

    const std::string file = prepared->utf8_string();
    EXPECT_EQ(Sqlite3(file, "SELECT name || ':' || type FROM pragma_table_info('员工')"),
              "照片:BLOB\nBorn:DATETIME\nHeight:FLOAT\nAge:INTEGER\n姓名:VARCHAR(20)\n");
    EXPECT_EQ(Sqlite3(file,
                      "SELECT typeof(\"照片\"), hex(\"照片\"), typeof(Height), Height, "
                      "typeof(Age), Age, \"姓名\" FROM \"员工\" ORDER BY Age"),
              "blob|FFD80001|real|1.75|integer|36|张三\nnull||real|1.5|integer|41|O'Brien\n");
}

TEST_P(DataExportOnEngines, ExistingFilesAreReplacedOnlyWhenAllowed) {
    const std::string existing = m_folder.File("old.mdb");
    WriteFileBytes(existing, "earlier export");
    m_prompts.AnswerMessage(IDNO);
    EXPECT_FALSE(m_export.PrepareTarget(CString::FromUTF8(existing)));
    EXPECT_EQ(ReadFileBytes(existing), "earlier export");
    EXPECT_EQ(m_prompts.Prompted().back().type & MB_TYPEMASK, MB_YESNO);

    chmod(existing.c_str(), 0444);
    EXPECT_FALSE(m_export.PrepareTarget(CString::FromUTF8(existing)));
    EXPECT_EQ(m_prompts.Messages().back(), U8("该文件为只读,不能替换"));
    EXPECT_EQ(ReadFileBytes(existing), "earlier export");
    chmod(existing.c_str(), 0644);

    m_prompts.AnswerMessage(IDYES);
    ASSERT_TRUE(m_export.PrepareTarget(CString::FromUTF8(existing)));
    EXPECT_EQ(Sqlite3(existing, "SELECT count(*) FROM sqlite_master"), "0\n");

    // A path typed without a file there reports the provider's error.
    EXPECT_FALSE(m_export.Export({"Age"}, CString::FromUTF8(m_folder.File("none.mdb"))));
    EXPECT_TRUE(m_prompts.Messages().back().Contains("none.mdb"));
    EXPECT_FALSE(PathExists(m_folder.File("none.mdb")));
    EXPECT_FALSE(m_export.Export({}, CString::FromUTF8(existing)));
    EXPECT_EQ(m_prompts.Messages().back(), U8("请选择需要导出的数据字段"));
}

TEST_P(DataExportOnEngines, FilesTheProgramHoldsAreNeverTargets) {
    const std::string document = m_folder.File("card.qelmap");
    WriteFileBytes(document, "document");
    m_export.m_filesInUse = {CString::FromUTF8(document)};
    std::vector<CString> held{CString::FromUTF8(document)};
    // The document's own database, where the engine keeps it in a file.
    for (const char* file : {"scratch.mdb", "scratch.db"}) {
        if (PathExists(m_folder.File(file)))
            held.push_back(CString::FromUTF8(m_folder.File(file)));
    }
    for (const CString& path : held) {
        SCOPED_TRACE(path.utf8_string());
        const std::string before = ReadFileBytes(path.utf8_string());
        EXPECT_FALSE(m_export.PrepareTarget(path));
        EXPECT_FALSE(m_export.Export({"Age"}, path));
        EXPECT_EQ(m_prompts.Messages().back(), U8("该文件正被程序使用,不能作为导出的目标"));
        EXPECT_EQ(ReadFileBytes(path.utf8_string()), before);
    }
}
