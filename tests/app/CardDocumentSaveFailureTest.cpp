// A save that fails at any step leaves the document as it was, says why, and the next save
// writes all of it; streams nothing names do not stay in the file.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "objects/BackGround.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/platform/storage/StorageTestSupport.h"
#include "tests/support/FaultyFileOperations.h"

namespace {

using Fault = CFaultyFileOperations::Fault;

// Change puts this colour on the front background and ExpectFileEqualsMemory looks for it after
// reopening, so both must use the same constant.
const COLORREF kFrontColour = RGB(10, 20, 30);

// Collects the type bytes in list order, the fixed items included, so two sides compare equal when
// they hold the same kinds of items in the same order. Position, size and text are not compared.
std::vector<BYTE> Types(const CPtrArray& side) {
    std::vector<BYTE> out;
    for (void* item : side)
        out.push_back(static_cast<CBaseObject*>(item)->m_byType);
    return out;
}

// Relies on the background being at position 0 of a side; the cast is unchecked, so a list with
// another item there must not be passed in.
CBackGround* Background(const CPtrArray& side) {
    return static_cast<CBackGround*>(CCardObjectStore::At(side, 0));
}

// The streams of one side, as an independent reader lists them.
std::set<std::string> SideStreams(const Manifest& file, const std::string& side) {
    std::set<std::string> names;
    // An entry whose content is "/" is skipped. The prefix is matched with its slash and then cut
    // off: for side "face", the path "face/bk" loses 4 + 1 characters and gives "bk".
    for (const auto& [path, content] : file)
        if (path.starts_with(side + "/") && content != "/")
            names.insert(path.substr(side.size() + 1));
    return names;
}

// The streams a side must hold: its background, its list and what the list names.
std::set<std::string> ExpectedStreams(const CPtrArray& side) {
    std::set<std::string> names = {"bk", "ObjList"};
    const CBackGround* background = Background(side);
    // A background names a picture stream in mode 0. After Change sets the front to mode 1 its old
    // picture stream is no longer expected, so one left in the file makes the sets differ.
    if (background->m_byBkMode == 0)
        names.insert(background->m_strImageStream.utf8_string());
    // Starts after the fixed items, which add no stream names of their own beyond those listed
    // above.
    for (int i = kFixedItemCount; i < side.GetSize(); ++i)
        names.insert(CCardObjectStore::At(side, i)->m_strStreamName.utf8_string());
    return names;
}

class CardDocumentSaveFailureTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        m_picture = WritePicture(m_pictures, "back.png", RGB(0, 150, 0), 30, 20);
    }

    // A front with three objects and a back with one, saved once.
    std::string SavedDocument() {
        Add(CardObjectStaticText, CRect(10, 10, 200, 60));
        Add(CardObjectRectangle, CRect(50, 80, 150, 180));
        Add(CardObjectEllipse, CRect(300, 80, 400, 180));
        // The list that receives new objects and the side flag are switched together before the
        // back object is added, and both return to the front before the save.
        Store().m_pCurrent = m_doc->GetBackObjects();
        m_doc->m_bFrontSide = 0;
        Add(CardObjectTriangle, CRect(20, 30, 120, 130));
        Store().m_pCurrent = m_doc->GetFrontObjects();
        m_doc->m_bFrontSide = 1;
        const std::string path = m_files.File("card.qelmap");
        // EXPECT rather than ASSERT, because a GoogleTest ASSERT returns from the function without
        // a value and this one returns a string.
        EXPECT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
        return path;
    }

    // Every kind of change whose flags a failed save used to clear: both backgrounds, the
    // stripe and chip settings, the saved queries and a deleted object.
    void Change(CVellinoDoc& doc) {
        CBackGround* front = Background(*doc.GetFrontObjects());
        front->m_byBkMode = 1;
        front->m_crColor = kFrontColour;
        // The fields above are written directly, so the flag that marks the background as changed
        // is set by hand; the magnet and chip settings below do the same.
        front->m_bModified = 1;
        // The answer has to be queued before OnOpenFile asks for a file. The picture turns the
        // back into a mode 0 background of 30 by 20 pixels, which ExpectFileEqualsMemory checks.
        m_prompts.AnswerFile(CString::FromUTF8(m_picture));
        ASSERT_EQ(Background(*doc.GetBackObjects())->OnOpenFile(), 1);
        doc.m_magnet.m_bySide = MagnetSideBack;
        doc.m_magnet.m_tracks[1].m_strText = "0123456789";
        doc.m_magnet.m_bModified = 1;
        doc.m_icCard.m_strText = "chip";
        doc.m_icCard.m_nZone = 2;
        doc.m_icCard.m_bModified = 1;
        doc.m_savedQueries.Add(CString::FromUTF8("在职*SELECT * FROM staff"));
        doc.OnSavedQueriesChanged();
        // The deletion works on the current list, so the front is made current first. Position 4
        // must exist: a caller needs at least five items on the front, fixed ones included.
        doc.m_objects.m_pCurrent = doc.GetFrontObjects();
        doc.m_objects.SelectOnly(CCardObjectStore::At(*doc.GetFrontObjects(), 4));
        doc.m_objects.DeleteSelection();
        doc.Modify(true);
    }

    // The file holds what doc holds in memory, and no stream that nothing names.
    void ExpectFileEqualsMemory(const std::string& path, CVellinoDoc& doc) {
        // Reads the file into a separate document, so the values compared come from disk and not
        // from memory. Several expectations are the constants set by Change, so this fits a
        // document that has been through Change.
        CVellinoDoc reopened;
        ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(Types(*reopened.GetFrontObjects()), Types(*doc.GetFrontObjects()));
        EXPECT_EQ(Types(*reopened.GetBackObjects()), Types(*doc.GetBackObjects()));
        const CBackGround* front = Background(*reopened.GetFrontObjects());
        EXPECT_EQ(front->m_byBkMode, 1);
        EXPECT_EQ(front->m_crColor, kFrontColour);
        const CBackGround* back = Background(*reopened.GetBackObjects());
        EXPECT_EQ(back->m_byBkMode, 0);
        // Stops here when no picture was loaded, since the next line dereferences it.
        ASSERT_TRUE(back->m_pImage);
        EXPECT_EQ(back->m_pImage->GetSize(), CSize(30, 20));
        EXPECT_EQ(reopened.m_magnet.m_bySide, MagnetSideBack);
        EXPECT_EQ(reopened.m_magnet.m_tracks[1].m_strText, "0123456789");
        EXPECT_EQ(reopened.m_icCard.m_strText, "chip");
        EXPECT_EQ(reopened.m_icCard.m_nZone, 2);
        EXPECT_EQ(reopened.m_savedQueries, doc.m_savedQueries);
        // The names found in the file are compared as whole sets with the names the reopened
        // document uses, so both a missing stream and a leftover one fail.
        const Manifest file = OlefileManifest(path);
        EXPECT_EQ(SideStreams(file, "face"), ExpectedStreams(*reopened.GetFrontObjects()));
        EXPECT_EQ(SideStreams(file, "coin"), ExpectedStreams(*reopened.GetBackObjects()));
    }

    // Documents and pictures live in separate folders, so listing this one shows nothing but the
    // document and whatever a save left beside it.
    CTempFolder m_files;
    CTempFolder m_pictures;
    std::string m_picture;
};

// One way for a save to fail and the message expected for it. afterBytes and createError go
// straight to CFaultyFileOperations and stay 0 in rows that do not use them.
struct FaultCase {
    const char* name;
    Fault fault;
    std::size_t afterBytes;
    int createError;
    const char* message;  // the text shown, before the path where it has one
    bool withPath;
};

// The two create failures expect "无法创建文件" followed by the path; the failures from the first write
// up to the rename expect "保存出错" alone.
const FaultCase kFaults[] = {
    {"temporary file refused by the folder", Fault::CreateFails, 0, EACCES, "无法创建文件", true},
    {"read-only mount", Fault::CreateFails, 0, EROFS, "无法创建文件", true},
    {"first write fails", Fault::WriteFails, 0, 0, "保存出错", false},
    {"write fails inside the file", Fault::WriteFails, 3000, 0, "保存出错", false},
    {"disk full", Fault::DiskFull, 2000, 0, "保存出错", false},
    {"sync fails", Fault::SyncFails, 0, 0, "保存出错", false},
    {"close fails", Fault::CloseFails, 0, 0, "保存出错", false},
    {"rename fails", Fault::RenameFails, 0, 0, "保存出错", false},
};

TEST_F(CardDocumentSaveFailureTest, OpenedDocumentSavedAfterAFaultAtEveryStepHasAllItsChanges) {
    const std::string path = SavedDocument();
    const std::string original = ReadFileBytes(path);
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        // The previous round ended with a successful save, so the original bytes are put back
        // before the next fault.
        WriteFileBytes(path, original);
        CVellinoDoc opened;
        ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
        Change(opened);
        {
            // The inner block ends the fault: the scope goes first, then the faulty operations it
            // refers to, and the retry below runs without them.
            CFaultyFileOperations faulty(c.fault, c.afterBytes, c.createError);
            CFileOperationsScope scope(faulty);
            EXPECT_FALSE(opened.SaveDocumentFile(CString::FromUTF8(path)));
        }
        const CString shown =
            CString::FromUTF8(c.message) + (c.withPath ? CString::FromUTF8(path) : CString());
        ASSERT_FALSE(m_prompts.Messages().empty());
        EXPECT_EQ(m_prompts.Messages().back(), shown);
        EXPECT_FALSE(opened.m_bSaveOk);
        EXPECT_TRUE(opened.IsModified());
        // The old file must be intact byte for byte, and the next check finds any temporary file
        // left in the folder.
        EXPECT_EQ(ReadFileBytes(path), original);
        EXPECT_EQ(FolderEntries(m_files.Path()), std::vector<std::string>{"card.qelmap"});

        // Nothing is changed between the failed save and this one. A modified flag cleared by the
        // failure would leave its part out of the file, and the comparison would show it.
        ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(path)));
        ExpectFileEqualsMemory(path, opened);
    }
}

TEST_F(CardDocumentSaveFailureTest, UntitledDocumentSavedAfterAFaultAtEveryStepOpens) {
    // SavedDocument is not used here, because the folder must be empty after each failure: there
    // was no earlier file to keep.
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        CVellinoDoc untitled;
        ASSERT_TRUE(untitled.OnNewDocument());
        for (BYTE type : {CardObjectStaticText, CardObjectRectangle})
            untitled.CreateCardObject(type, nullptr, nullptr);
        Change(untitled);
        const std::string path = m_files.File("new.qelmap");
        {
            CFaultyFileOperations faulty(c.fault, c.afterBytes, c.createError);
            CFileOperationsScope scope(faulty);
            EXPECT_FALSE(untitled.SaveDocumentFile(CString::FromUTF8(path)));
        }
        EXPECT_TRUE(FolderEntries(m_files.Path()).empty());
        ASSERT_TRUE(untitled.SaveDocumentFile(CString::FromUTF8(path)));
        ExpectFileEqualsMemory(path, untitled);
        // Removed so that the next round again starts without a file and its empty-folder check
        // holds.
        std::filesystem::remove(path);
    }
}

// An object whose save throws, as running out of memory on the way would.
class CThrowingObject : public CBaseObject {
public:
    int SaveToDoc(IStorage*, int&, int) override { throw std::bad_alloc(); }
};

TEST_F(CardDocumentSaveFailureTest, AnExceptionOnTheWayLeavesTheFileAsItWas) {
    // The root's destructor commits what was written: an exception thrown in the middle
    // of a save replaced the document with half of it.
    const std::string path = SavedDocument();
    const std::string before = ReadFileBytes(path);
    // Moves the first object so that the document differs from the file; even a partly written
    // save would then change the bytes compared below.
    CCardObjectStore::At(*m_doc->GetFrontObjects(), kFixedItemCount)->SetRect({20, 20, 220, 70}, 0);
    m_doc->GetFrontObjects()->Add(new CThrowingObject);
    // The exception must reach the caller and not be turned into a false result.
    EXPECT_THROW(m_doc->SaveDocumentFile(CString::FromUTF8(path)), std::bad_alloc);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(FolderEntries(m_files.Path()), std::vector<std::string>{"card.qelmap"});
}

TEST_F(CardDocumentSaveFailureTest, PathTakenByAFolderIsNotCreated) {
    const std::string path = SavedDocument();
    std::filesystem::remove(path);
    // A folder now holds the document's name, so the save has no file to replace and must report
    // the path it could not create.
    std::filesystem::create_directory(path);
    m_doc->Modify(true);
    EXPECT_FALSE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    ASSERT_FALSE(m_prompts.Messages().empty());
    EXPECT_EQ(m_prompts.Messages().back(), CString::FromUTF8("无法创建文件" + path));
    EXPECT_TRUE(m_doc->IsModified());
}

// Streams left by other writers or earlier faults, planted into a saved file.
void PlantStreams(const std::string& path, const std::vector<CfbElement>& elements) {
    IStoragePtr root;
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(path), STGM_SHARE_EXCLUSIVE | STGM_READWRITE, &root),
              StgResult::Ok);
    AddElements(*root, elements);
    // Released explicitly so that the result of the commit is checked and the exclusive hold on
    // the file ends before the test opens it.
    ASSERT_EQ(root->Release(), StgResult::Ok);
}

TEST_F(CardDocumentSaveFailureTest, StreamsNothingNamesGoFromTheSidesOnly) {
    const std::string path = SavedDocument();
    // Three streams go under the sides, where the save must remove them, and one into the root,
    // where it must stay.
    PlantStreams(path, {{"face/77", "orphan record"},
                        {"face/77.jpg", "orphan picture"},
                        {"coin/junk", "left behind"},
                        {"Extra", "another writer's stream"}});
    CVellinoDoc opened;
    ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
    // A delete undone and done again leaves no deleted object to remove the stream.
    opened.m_objects.SelectOnly(CCardObjectStore::At(*opened.GetFrontObjects(), 3));
    opened.m_objects.DeleteSelection();
    ASSERT_TRUE(opened.m_undo.SaveState());
    ASSERT_TRUE(opened.m_undo.Undo());
    ASSERT_TRUE(opened.m_undo.Redo());
    // Three objects were saved and one is deleted again by the redo, which leaves two after the
    // fixed items.
    ASSERT_EQ(opened.GetFrontObjects()->GetSize(), kFixedItemCount + 2);
    ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(path)));

    const Manifest file = OlefileManifest(path);
    EXPECT_EQ(SideStreams(file, "face"), ExpectedStreams(*opened.GetFrontObjects()));
    EXPECT_EQ(SideStreams(file, "coin"), ExpectedStreams(*opened.GetBackObjects()));
    EXPECT_EQ(file.count("Extra"), 1u) << "the root keeps what it does not know";
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path)));
    EXPECT_EQ(Types(*reopened.GetFrontObjects()), Types(*opened.GetFrontObjects()));
}

TEST_F(CardDocumentSaveFailureTest, ConnectionPasswordTheStoreCannotKeepIsReported) {
    const std::string path = SavedDocument();
    // A store whose folder cannot be made: its parent is a plain file.
    const std::string blocker = m_files.File("blocker");
    WriteFileBytes(blocker, "not a folder");
    // Installed before the save, so that storing the password fails while writing the document
    // itself still works.
    SetSecretStore(std::make_unique<CFileSecretStore>(CString::FromUTF8(blocker + "/secrets")));
    m_doc->m_strConnect = "Driver=SQLite3;Database=persons.db;PWD=secret";
    m_doc->Modify(true);
    // Counted beforehand so that the save is held to exactly one new message.
    const std::size_t shownBefore = m_prompts.Messages().size();
    // The save still reports success, because the document was written; the lost password shows in
    // the message and in the modified flag.
    EXPECT_TRUE(m_doc->OnSaveDocument(CString::FromUTF8(path)));
    ASSERT_EQ(m_prompts.Messages().size(), shownBefore + 1);
    EXPECT_EQ(m_prompts.Messages().back(), CString::FromUTF8("无法保存数据库连接的密码"));
    EXPECT_TRUE(m_doc->IsModified()) << "closing must still ask";
    const Manifest file = OlefileManifest(path);
    ASSERT_EQ(file.count("DB.ini"), 1u) << "the file is written";
    // The connection settings are written without the password, even though the store did not take
    // it.
    EXPECT_EQ(file.at("DB.ini").find("secret"), std::string::npos);
}

}  // namespace
