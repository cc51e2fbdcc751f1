// The database binding of a document as it is opened: found again after a move, kept
// when the database is out of reach, and usable by the database commands afterwards.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/frame/MainFrame.h"
#include "common/ProgramFolder.h"
#include "common/database/DbConnectManager.h"
#include "objects/StreamRecord.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/common/database/DatabaseFixture.h"

namespace {

constexpr const char* kStaffTable = "CREATE TABLE staff (ID INTEGER PRIMARY KEY, Name VARCHAR(20))";
constexpr const char* kPersist = ";Persist Security Info=False";

// The binding streams of a saved document, as they stand in the file.
std::string BindingStreams(const CString& document) {
    IStoragePtr root;
    if (StgOpenStorage(document, STGM_SHARE_EXCLUSIVE | STGM_READ, &root) != StgResult::Ok)
        return "no file";
    std::string out;
    for (const char* name : {"DB.ini", "MDBPATH.ini"}) {
        std::string bytes;
        out += name;
        out += ReadStorageStream(root.get(), name, bytes) ? "=" + bytes : " missing";
        out += '\n';
    }
    return out;
}

// Writes the binding as a document made on Windows holds it.
void WriteWindowsBinding(const CString& document, const CString& connect, const CString& relative,
                         const CString& absolute) {
    IStoragePtr root;
    ASSERT_EQ(StgOpenStorage(document, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, &root),
              StgResult::Ok);
    CRecordWriter binding, where;
    binding.WriteString(connect);
    binding.WriteString("staff");
    binding.Write<std::int32_t>(DbKindAccess);
    where.WriteString(relative);
    where.WriteString(absolute);
    for (const auto& [name, record] :
         {std::pair<const char*, const CRecordWriter&>{"DB.ini", binding},
          {"MDBPATH.ini", where}}) {
        IStreamPtr stream;
        ASSERT_EQ(
            root->CreateStream(name, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, &stream),
            StgResult::Ok);
        ASSERT_TRUE(WriteStreamRecord(stream.get(), record));
    }
    ASSERT_EQ(root->Release(), StgResult::Ok);
}

class OpenedDocumentBindingTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        // No "printflag.ini" beside the test program takes part.
        m_previousFolder = SetExeFolder(m_program.PathString());
        CMainFrame::m_bPrintFlag = FALSE;
    }
    void TearDown() override {
        CMainFrame::m_bPrintFlag = FALSE;
        SetExeFolder(m_previousFolder);
        CDocumentTest::TearDown();
    }

    // Saves the fixture's document bound to the table "staff" of a new database; the
    // document is closed afterwards.
    CString SaveBoundDocument(const std::string& database, const std::string& document,
                              int kind = DbKindAccess, const char* tail = "") {
        MakeDatabase(database, {kStaffTable});
        m_doc->m_strConnect =
            CDbConnectManager::ConnectStringFor(kind, CString::FromUTF8(database)) + tail;
        m_doc->m_strDbPath = CString::FromUTF8(database);
        m_doc->m_dbInfo.m_nDbKind = kind;
        EXPECT_TRUE(m_doc->m_dbInfo.ConnecDB(m_doc->m_strConnect));
        m_doc->m_boundTable.m_strName = "staff";
        const CString path = CString::FromUTF8(document);
        EXPECT_TRUE(m_doc->SaveDocumentFile(path));
        m_doc.reset();
        return path;
    }

    CTempFolder m_program;
    CTempFolder m_files;
    CString m_previousFolder;
};

TEST_F(OpenedDocumentBindingTest, ADatabaseOutOfReachKeepsItsBindingThroughASave) {
    // Fault: the open forgot the connection and the bound table, and the next save wrote
    // the document without them.
    const std::string database = m_files.File("persons.accdb");
    const CString document =
        SaveBoundDocument(database, m_files.File("card.qelmap"), DbKindAccess2007);
    const std::string stored = BindingStreams(document);
    ASSERT_NE(stored.find("MDBPATH.ini="), std::string::npos) << stored;
    std::filesystem::rename(database, database + ".away");

    auto unreached = std::make_unique<CVellinoDoc>();
    ASSERT_TRUE(unreached->ReadDocumentFile(document));
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{U8("无法打开该文件定义的数据库")});
    EXPECT_EQ(unreached->m_dbInfo.GetConnectionPrt(), nullptr);
    ASSERT_TRUE(unreached->SaveDocumentFile(document));
    EXPECT_EQ(BindingStreams(document), stored);
    unreached.reset();

    std::filesystem::rename(database + ".away", database);
    CVellinoDoc reached;
    ASSERT_TRUE(reached.ReadDocumentFile(document));
    EXPECT_EQ(m_prompts.Messages().size(), 1u) << "the database is found again";
    EXPECT_NE(reached.m_dbInfo.GetConnectionPrt(), nullptr);
    EXPECT_EQ(reached.m_dbInfo.m_nDbKind, DbKindAccess2007);
    EXPECT_EQ(reached.m_strDbPath, CString::FromUTF8(database));
    EXPECT_EQ(reached.m_boundTable.m_strName, "staff");
    EXPECT_TRUE(reached.m_boundTable.IsFieldExits("Name"));
}

TEST_F(OpenedDocumentBindingTest, ADatabaseMovedWithItsDocumentIsFoundByItsStoredPath) {
    // Fault: a quoted data source was cut at its first ";", and a Windows relative path
    // kept its backslashes, so neither database was found again.
    const std::filesystem::path moved = std::filesystem::path(m_files.Path()) / "moved";
    struct Case {
        const char* name;
        std::function<void()> makeMovedDocument;  // into the folder "moved"
        std::string database;                     // where it is found after the move
    };
    const Case cases[] = {
        {"a folder name with a semicolon",
         [&] {
             const std::filesystem::path before = std::filesystem::path(m_files.Path()) / "a;b";
             std::filesystem::create_directory(before);
             SaveBoundDocument((before / "persons.db").string(), (before / "card.qelmap").string(),
                               DbKindAccess, kPersist);
             std::filesystem::rename(before, moved);
         },
         (moved / "persons.db").string()},
        {"a relative path written on Windows",
         [&] {
             std::filesystem::create_directories(moved / "data");
             MakeDatabase((moved / "data" / "persons.db").string(), {kStaffTable});
             const CString document = CString::FromUTF8((moved / "card.qelmap").string());
             ASSERT_TRUE(m_doc->SaveDocumentFile(document));
             m_doc.reset();
             const CString windows = U8("C:\\证件\\data\\persons.db");
             WriteWindowsBinding(
                 document, CDbConnectManager::ConnectStringFor(DbKindAccess, windows) + kPersist,
                 "data\\persons.db", windows);
         },
         (moved / "data" / "persons.db").string()},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(moved);
        m_doc = std::make_unique<CVellinoDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
        c.makeMovedDocument();
        const std::size_t shown = m_prompts.Messages().size();
        CVellinoDoc opened;
        ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8((moved / "card.qelmap").string())));
        EXPECT_EQ(m_prompts.Messages().size(), shown) << c.name;
        const CString database = CString::FromUTF8(c.database);
        EXPECT_EQ(opened.m_strConnect,
                  CDbConnectManager::ConnectStringFor(DbKindAccess, database) + kPersist)
            << c.name;
        EXPECT_EQ(opened.m_strDbPath, database) << c.name;
        EXPECT_TRUE(opened.m_boundTable.IsFieldExits("Name")) << c.name;
    }
}

TEST_F(OpenedDocumentBindingTest, ThePrintMarkSwitchWorksAgainAndAgainOnAnOpenedDocument) {
    // Fault: the bound table of an opened document had no connection, so it never saw the
    // column it had added and tried to add it once more.
    const std::string database = m_files.File("persons.db");
    const CString document = SaveBoundDocument(database, m_files.File("card.qelmap"));
    CVellinoDoc opened;
    ASSERT_TRUE(opened.ReadDocumentFile(document));
    for (const bool on : {true, false, true, false, true}) {
        wxCommandEvent event(wxEVT_MENU, ID_PRINT_FLAG);
        ASSERT_TRUE(opened.ProcessEvent(event));
        EXPECT_EQ(CMainFrame::m_bPrintFlag != FALSE, on);
    }
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>());
    CDBInfo check;
    ASSERT_TRUE(check.ConnecDB(JetString(database)));
    CTableInfo staff;
    staff.m_strName = "staff";
    staff.m_pConnection = check.GetConnectionPrt();
    ASSERT_TRUE(staff.Open(TRUE));
    EXPECT_EQ(staff.GetFiledCount(), 3);
    EXPECT_TRUE(staff.IsFieldExits(U8("打印标识")));
}

}  // namespace
