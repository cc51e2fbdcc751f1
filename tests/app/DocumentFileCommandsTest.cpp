// New, Open, Save and Save As as the ribbon sends them, on real files and real SQLite
// databases, with the program folder where working databases are made.
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "common/ProgramFolder.h"
#include "common/database/DbConnectManager.h"
#include "platform/data/SqliteEngine.h"
#include "tests/app/DocumentFixture.h"
#include "tests/common/database/DatabaseFixture.h"
#include "tests/support/FaultyFileOperations.h"

namespace {

// The trailing spaces are part of the message; the tests compare the whole text, so trimming them
// here breaks the success checks.
const char* const kSaved = "保存成功      ";

class DocumentFileCommandsTest : public CDocumentTest {
protected:
    // The program folder is process-wide state, so SetExeFolder's return value is kept for
    // TearDown. Pointing it at m_program keeps working databases apart from m_docs, and lets a
    // test list either folder on its own.
    void SetUp() override {
        CDocumentTest::SetUp();
        m_previousFolder = SetExeFolder(m_program.PathString());
    }
    void TearDown() override {
        SetExeFolder(m_previousFolder);
        CDocumentTest::TearDown();
    }

    // True means that the document has a handler for the id, not that the command succeeded:
    // refused, cancelled and failed saves below return true as well. What happened has to be read
    // from the messages, the files and the document.
    bool Send(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        return m_doc->ProcessEvent(event);
    }
    // A database made by the create command in the program folder: the working database.
    CString CreateWorkingDatabase() {
        const CString path = CString::FromUTF8(m_program.File("work.mdb"));
        m_prompts.AnswerFile(path);
        EXPECT_TRUE(Send(ID_CREATE_DATABASE));
        EXPECT_EQ(m_doc->m_strDbPath, path);
        return path;
    }
    // A database the operator bound: it lies where it lies.
    CString BindDatabase(const std::string& path) {
        MakeDatabase(path, {"CREATE TABLE 卡片 (ID INTEGER PRIMARY KEY, 姓名 VARCHAR(20))"});
        const CString file = CString::FromUTF8(path);
        // Connection string and path are set by hand, without the create command, so the document
        // does not count this database as one it made. New and Save treat the two kinds
        // differently.
        m_doc->m_strConnect = JetString(path);
        m_doc->m_strDbPath = file;
        EXPECT_TRUE(m_doc->m_dbInfo.ConnecDB(m_doc->m_strConnect));
        return file;
    }
    // Works as a save only while the document has no file on disk; after that Save asks for no
    // path and the queued answer would stay unused.
    CString SaveTo(const std::string& path) {
        const CString file = CString::FromUTF8(path);
        m_prompts.AnswerFile(file);
        EXPECT_TRUE(Send(ID_FILE_SAVE));
        return file;
    }
    CString LastMessage() const {
        const std::vector<CString> messages = m_prompts.Messages();
        return messages.empty() ? CString() : messages.back();
    }

    CTempFolder m_program;
    CTempFolder m_docs;
    CString m_previousFolder;
};

TEST_F(DocumentFileCommandsTest, FirstSaveMovesTheWorkingDatabaseBesideTheDocument) {
    const CString working = CreateWorkingDatabase();
    // Plays the part of a journal lying beside the database. The program folder has to be empty
    // after the save, so companions must go along with the main file.
    WriteFileBytes(working.utf8_string() + "-journal", "j");
    Add(CardObjectRectangle);
    const CString document = SaveTo(m_docs.File("员工卡.qelmap"));
    // The database takes the document's base name: 员工卡.qelmap gives 员工卡.mdb in the same folder.
    const CString moved = CString::FromUTF8(m_docs.File("员工卡.mdb"));
    EXPECT_EQ(LastMessage(), U8(kSaved));
    EXPECT_EQ(m_prompts.LastFileRequest().filter, U8("卡片设计图(*.qelmap)|*.qelmap||"));
    EXPECT_EQ(m_prompts.LastFileRequest().defaultExtension, "qelmap");
    EXPECT_TRUE(m_prompts.LastFileRequest().overwritePrompt);
    EXPECT_EQ(m_doc->GetFilename(), document);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->m_strDbPath, moved);
    // Path and connection string must change together, or the next connection would go to the file
    // that has just been moved away.
    EXPECT_EQ(m_doc->m_strConnect, CDbConnectManager::ConnectStringFor(DbKindAccess, moved));
    EXPECT_TRUE(IsSqliteFile(moved));
    EXPECT_TRUE(FolderEntries(m_program.Path()).empty()) << "the working files are gone";
    EXPECT_EQ(m_doc->m_undo.m_nCurrent, 0) << "the history starts again";

    // This edit makes the second save a real one. Its one queued answer is for the success
    // message, so Unused() at 0 together with a last prompt of kind Message shows that no path was
    // asked for.
    Add(CardObjectEllipse);
    m_prompts.AnswerMessage(IDOK);
    EXPECT_TRUE(Send(ID_FILE_SAVE));
    EXPECT_EQ(m_prompts.Unused(), 0u);
    EXPECT_EQ(m_prompts.Prompted().back().kind, CScriptedPromptService::Kind::Message)
        << "a document with a file is not asked for a path";
    EXPECT_EQ(m_doc->m_strDbPath, moved) << "the second save leaves the database";
    EXPECT_EQ(FolderEntries(m_docs.Path()),
              (std::vector<std::string>{"员工卡.mdb", "员工卡.qelmap"}));

    // Read through a second document, so the values come from the file and not from m_doc's
    // memory. The count is the fixed items plus the rectangle and the ellipse.
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(document));
    EXPECT_EQ(reopened.m_strDbPath, moved);
    EXPECT_EQ(reopened.GetFrontObjects()->GetSize(), kFixedItemCount + 2);
}

// In neither case is the bound file moved: one in the program folder is copied beside the
// document, and one elsewhere goes on being used where it lies.
TEST_F(DocumentFileCommandsTest, OnlyTheDatabaseMadeForTheDocumentLeavesTheProgramFolder) {
    struct Case {
        const char* name;
        bool inProgramFolder;
        bool copied;
    };
    for (const Case& c :
         {Case{"bound in the program folder", true, true}, Case{"bound elsewhere", false, false}}) {
        ASSERT_TRUE(m_doc->OnNewDocument());
        CTempFolder elsewhere;
        const std::string source =
            c.inProgramFolder ? m_program.File("mine.mdb") : elsewhere.File("mine.mdb");
        const CString bound = BindDatabase(source);
        const std::string before = ReadFileBytes(source);
        CTempFolder docs;
        SaveTo(docs.File("card.qelmap"));
        EXPECT_EQ(LastMessage(), U8(kSaved)) << c.name;
        EXPECT_EQ(ReadFileBytes(source), before) << c.name << ": the bound file stays";
        EXPECT_EQ(PathExists(docs.File("card.mdb")), c.copied) << c.name;
        EXPECT_EQ(m_doc->m_strDbPath, c.copied ? CString::FromUTF8(docs.File("card.mdb")) : bound)
            << c.name;
        std::remove(source.c_str());
    }
}

TEST_F(DocumentFileCommandsTest, AnotherDatabaseOfTheDocumentsNameIsReplacedOnlyWhenAsked) {
    const CString working = CreateWorkingDatabase();
    const std::string other = m_docs.File("card.mdb");
    WriteFileBytes(other, "someone else's database");

    // The save asks in this order: the document's path, then whether to replace card.mdb. IDNO
    // ends the whole save before card.qelmap is written, and the document keeps its working
    // database.
    m_prompts.AnswerFile(CString::FromUTF8(m_docs.File("card.qelmap")));
    m_prompts.AnswerMessage(IDNO);
    EXPECT_TRUE(Send(ID_FILE_SAVE));
    EXPECT_EQ(LastMessage(), CString::FromUTF8(other) + U8("已存在，是否替换？"));
    EXPECT_EQ(ReadFileBytes(other), "someone else's database");
    EXPECT_FALSE(PathExists(m_docs.File("card.qelmap"))) << "the save ended";
    EXPECT_FALSE(m_doc->GetDocumentSaved());
    EXPECT_EQ(m_doc->m_strDbPath, working);
    EXPECT_TRUE(IsSqliteFile(working));

    m_prompts.AnswerFile(CString::FromUTF8(m_docs.File("card.qelmap")));
    // This time two messages need answers: the replace question and the success message after it.
    m_prompts.AnswerMessage(IDYES);
    m_prompts.AnswerMessage(IDOK);
    EXPECT_TRUE(Send(ID_FILE_SAVE));
    EXPECT_EQ(LastMessage(), U8(kSaved));
    EXPECT_TRUE(IsSqliteFile(CString::FromUTF8(other)));
    EXPECT_FALSE(PathExists(working.utf8_string()));
}

TEST_F(DocumentFileCommandsTest, NewDeletesOnlyItsOwnWorkingDatabase) {
    const CString working = CreateWorkingDatabase();
    for (const char* companion : {"-journal", "-wal", "-shm"})
        WriteFileBytes(working.utf8_string() + companion, "x");
    // Ends like a companion but belongs to another base name. It must survive, so the deletion has
    // to go by the working database's own name and not by suffix.
    const std::string unrelated = m_program.File("other.db-wal");
    WriteFileBytes(unrelated, "kept");
    Add(CardObjectRectangle);
    m_prompts.AnswerMessage(IDCANCEL);
    EXPECT_TRUE(Send(ID_FILE_NEW));
    EXPECT_EQ(LastMessage(), U8("文档已经修改，是否保存？"));
    EXPECT_EQ(m_doc->GetFrontObjects()->GetSize(), kFixedItemCount + 1) << "cancelled";

    m_prompts.AnswerMessage(IDNO);
    EXPECT_TRUE(Send(ID_FILE_NEW));
    EXPECT_EQ(m_doc->GetFrontObjects()->GetSize(), kFixedItemCount);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(m_doc->GetDocumentSaved());
    EXPECT_EQ(m_doc->m_undo.m_nCurrent, 0);
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    EXPECT_EQ(FolderEntries(m_program.Path()), std::vector<std::string>{"other.db-wal"});
    EXPECT_TRUE(m_doc->m_strDbPath.empty());
    EXPECT_FALSE(m_doc->m_strConnect.empty()) << "New keeps the connection string";

    // The path is empty although the connection string is still set, so the save has no database
    // to place beside the document.
    SaveTo(m_docs.File("card.qelmap"));
    EXPECT_EQ(FolderEntries(m_docs.Path()), std::vector<std::string>{"card.qelmap"})
        << "nothing left to copy";

    // A database the operator bound in the program folder is not this document's to delete.
    ASSERT_TRUE(m_doc->OnNewDocument());
    const CString bound = BindDatabase(m_program.File("bound.mdb"));
    EXPECT_TRUE(Send(ID_FILE_NEW));
    EXPECT_TRUE(IsSqliteFile(bound));
}

TEST_F(DocumentFileCommandsTest, SavingADocumentWhoseFileWasDeletedAsksForAPath) {
    const CString first = SaveTo(m_docs.File("first.qelmap"));
    // The document still names first.qelmap, but the file is gone. Save has to look at the disk
    // and not just at the name, and must not write first.qelmap again.
    std::remove(first.utf8_string().c_str());
    Add(CardObjectRectangle);
    const CString second = SaveTo(m_docs.File("second.qelmap"));
    EXPECT_EQ(LastMessage(), U8(kSaved));
    EXPECT_EQ(m_doc->GetFilename(), second);
    EXPECT_EQ(FolderEntries(m_docs.Path()), std::vector<std::string>{"second.qelmap"});
}

TEST_F(DocumentFileCommandsTest, SaveAsOntoItsOwnPathSavesInPlace) {
    const CString path = SaveTo(m_docs.File("card.qelmap"));
    Add(CardObjectRectangle);
    const std::size_t messages = m_prompts.Messages().size();
    m_prompts.AnswerFile(path);
    EXPECT_TRUE(Send(ID_FILE_SAVE_AS));
    EXPECT_EQ(m_prompts.Messages().size(), messages) << "no copy failure, no success message";
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetFilename(), path);
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(path));
    EXPECT_EQ(reopened.GetFrontObjects()->GetSize(), kFixedItemCount + 1);

    const CString other = CString::FromUTF8(m_docs.File("copy.qelmap"));
    // The ellipse is not yet saved when Save As runs, so the copy must include it: fixed items
    // plus two, while the in-place save above had one.
    Add(CardObjectEllipse);
    m_prompts.AnswerFile(other);
    EXPECT_TRUE(Send(ID_FILE_SAVE_AS));
    EXPECT_EQ(m_prompts.LastFileRequest().defaultExtension, "qelmap");
    EXPECT_EQ(m_doc->GetFilename(), other);
    CVellinoDoc copy;
    ASSERT_TRUE(copy.ReadDocumentFile(other));
    EXPECT_EQ(copy.GetFrontObjects()->GetSize(), kFixedItemCount + 2);
}

TEST_F(DocumentFileCommandsTest, AFailingWriteLeavesTheOldFileAndShowsNoSuccess) {
    const CString path = SaveTo(m_docs.File("card.qelmap"));
    const std::string original = ReadFileBytes(path.utf8_string());
    Add(CardObjectRectangle);
    {
        CFaultyFileOperations faulty(CFaultyFileOperations::Fault::DiskFull, 512);
        CFileOperationsScope scope(faulty);
        EXPECT_TRUE(Send(ID_FILE_SAVE));
    }
    EXPECT_EQ(ReadFileBytes(path.utf8_string()), original);
    EXPECT_NE(LastMessage(), U8(kSaved));
    EXPECT_FALSE(LastMessage().empty()) << "the failure is shown";
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(m_doc->m_bSaveOk);
    // A partly written temporary file would show up here as a second entry.
    EXPECT_EQ(FolderEntries(m_docs.Path()), std::vector<std::string>{"card.qelmap"});
}

TEST_F(DocumentFileCommandsTest, DocumentsStayOutOfTheProgramFolder) {
    for (int command : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        m_prompts.AnswerFile(CString::FromUTF8(m_program.File("card.qelmap")));
        EXPECT_TRUE(Send(command));
        EXPECT_EQ(LastMessage(), U8("不能将文件保存到该目录!")) << command;
        EXPECT_TRUE(FolderEntries(m_program.Path()).empty()) << command;
        EXPECT_FALSE(m_doc->GetDocumentSaved()) << command;
    }
}

TEST_F(DocumentFileCommandsTest, OpenTakesAWholeFileOrLeavesTheDocumentAsItWas) {
    Add(CardObjectEllipse);
    Add(CardObjectEllipse);
    const CString good = SaveTo(m_docs.File("good.qelmap"));
    ASSERT_TRUE(m_doc->OnNewDocument());
    const CString working = CreateWorkingDatabase();
    Add(CardObjectRectangle);
    // Clears the mark left by Add, so that no question about saving stands between the command and
    // the file dialog.
    m_doc->Modify(false);

    const std::string damaged = m_docs.File("damaged.qelmap");
    WriteFileBytes(damaged, "not a card document");
    m_prompts.AnswerFile(CString::FromUTF8(damaged));
    EXPECT_TRUE(Send(ID_FILE_OPEN));
    EXPECT_EQ(LastMessage(), OpenFailedMessage(CString::FromUTF8(damaged)));
    EXPECT_EQ(m_doc->GetFrontObjects()->GetSize(), kFixedItemCount + 1);
    // The working database may go only once the new file has been read whole. Here the read
    // failed, so it is still there; after the good file below it is gone.
    EXPECT_TRUE(IsSqliteFile(working)) << "nothing of the document went";
    EXPECT_FALSE(m_prompts.LastFileRequest().save);
    EXPECT_EQ(m_prompts.LastFileRequest().defaultExtension, "qelmap");
    EXPECT_EQ(m_prompts.LastFileRequest().filter, U8("卡片设计图(*.qelmap)|*.qelmap||"));

    m_prompts.AnswerFile(good);
    EXPECT_TRUE(Send(ID_FILE_OPEN));
    EXPECT_EQ(m_doc->GetFrontObjects()->GetSize(), kFixedItemCount + 2);
    EXPECT_EQ(m_doc->GetFilename(), good);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->m_undo.m_nCurrent, 0);
    EXPECT_FALSE(PathExists(working.utf8_string())) << "the working database went with it";
}

TEST_F(DocumentFileCommandsTest, CancellingTheSaveWhileClosingKeepsTheDocumentOpen) {
    Add(CardObjectRectangle);
    m_prompts.AnswerMessage(IDYES);
    // IDYES answers the question about saving and the cancel answers the file dialog that follows.
    // Close must then return false, or the unsaved rectangle would be lost.
    m_prompts.AnswerCancel();
    EXPECT_FALSE(m_doc->Close());
    EXPECT_TRUE(m_doc->IsModified());
}

}  // namespace
