/*
 * Saves card documents to real files, then checks the stored streams byte by byte and reopens the
 * files to compare them with the document in memory. Expected records are built with CRecordWriter
 * and compared as hexadecimal with what a separate Python reader finds, so an error shared by the
 * program's own writer and reader still shows. Other tests replace or delete single streams to
 * imitate damaged or older files, or put failing file operations under the save. Front and back
 * are filled through the store's current list, which has to be switched together with the
 * document's side flag. The last tests cover removing passwords from connection strings and
 * replacing their data source.
 */
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/workspace/document/CardDocumentFile.h"
#include "app/workspace/document/PasswordPrompt.h"
#include "common/database/DbConnectManager.h"
#include "objects/DynamicImage.h"
#include "objects/StaticImage.h"
#include "platform/core/GbkCodec.h"
#include "platform/core/RecordWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/SqliteEngine.h"
#include "platform/devices/PasswordDigest.h"
#include "platform/storage/FileOperations.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// A stream of a saved file as hexadecimal, read by an independent reader.
std::string OleStreamHex(const std::string& file, const std::string& stream) {
    // Both arguments stand in single quotes for the shell, so neither may contain one. An absent
    // stream prints "missing", while an existing but empty one gives an empty string.
    const std::string command =
        "/usr/bin/python3 -c \"import olefile,sys; "
        "o=olefile.OleFileIO(sys.argv[1]); "
        "print(o.openstream(sys.argv[2]).read().hex() "
        "if o.exists(sys.argv[2]) else 'missing')\" '" +
        file + "' '" + stream + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // A stream's hexadecimal is one long line; fgets returns it in pieces of at most 4095
        // characters, which are joined here.
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Every stream of a saved file, as "storage/stream", listed by an independent reader.
std::set<std::string> OleStreams(const std::string& file) {
    const std::string command =
        "/usr/bin/python3 -c \"import olefile,sys; "
        "[print('/'.join(e)) for e in olefile.OleFileIO(sys.argv[1]).listdir()]\" '" +
        file + "'";
    std::set<std::string> streams;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[4096];
        while (fgets(line, sizeof line, pipe)) {
            std::string name = line;
            // Cuts the line end: in "face/0\n" the last other character is at 5, so erasing starts
            // at 6.
            name.erase(name.find_last_not_of('\n') + 1);
            streams.insert(name);
        }
        pclose(pipe);
    }
    return streams;
}

// Writes the high half of each byte first and in lower case, as Python's hex() does, so the two
// strings compare directly. An int32 of 4, stored low byte first, becomes "04000000".
std::string Hex(const CRecordWriter& record) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (BYTE b : record.Bytes()) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Replaces one stream of a saved document.
void ReplaceStream(const std::string& file, const CString& name, const CRecordWriter& record) {
    IStoragePtr root;
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), STGM_SHARE_EXCLUSIVE | STGM_READWRITE, &root),
              StgResult::Ok);
    IStoragePtr side;
    // The stream is looked for in the root unless its name has a slash: "face/ObjList" opens the
    // storage "face" and then names "ObjList" within it.
    IStorage* target = root.get();
    CString stream = name;
    if (name.Contains("/")) {
        ASSERT_EQ(
            root->OpenStorage(name.BeforeFirst('/'), STGM_SHARE_EXCLUSIVE | STGM_READWRITE, &side),
            StgResult::Ok);
        target = side.get();
        stream = name.AfterFirst('/');
    }
    // An empty record stands for no stream at all, so the old one is deleted. The tests for
    // missing streams pass a fresh CRecordWriter for this.
    if (record.Size() == 0) {
        target->DestroyElement(stream);
    } else {
        IStreamPtr out;
        ASSERT_EQ(
            target->CreateStream(stream, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, &out),
            StgResult::Ok);
        DWORD written = 0;
        out->Write(record.Bytes().data(), static_cast<DWORD>(record.Size()), &written);
    }
    // The side storage is let go before its root, and the stream was already released at the end
    // of its block. The root's own release is checked, so a failure to finish the file shows here
    // and not as a puzzling read later.
    side.reset();
    ASSERT_EQ(root->Release(), StgResult::Ok);
}

// The system's file operations with the final rename or every write failing.
class CFailingFileOperations : public IFileOperations {
public:
    // The flag picks the step that fails: true lets writes through and fails the rename, false
    // fails every write and leaves the rename working. The other operations are passed on in both
    // cases.
    explicit CFailingFileOperations(int error, bool rename) : m_error(error), m_rename(rename) {}
    int CreateTemporary(std::string& t) override { return m_real.CreateTemporary(t); }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return m_rename ? m_real.Write(fd, data, size) : Fail();
    }
    int Sync(int fd) override { return m_real.Sync(fd); }
    void StartWriteBack(int fd, off_t o, off_t s) override { m_real.StartWriteBack(fd, o, s); }
    int SetMode(int fd, mode_t mode) override { return m_real.SetMode(fd, mode); }
    int Close(int fd) override { return m_real.Close(fd); }
    int Rename(const std::string& from, const std::string& to) override {
        return m_rename ? Fail() : m_real.Rename(from, to);
    }
    int SyncFolder(const std::string& folder) override { return m_real.SyncFolder(folder); }
    int Remove(const std::string& path) override { return m_real.Remove(path); }

private:
    // Fails as a system call does, with errno set and -1 returned, so the caller can tell a full
    // disk from another error.
    int Fail() const {
        errno = m_error;
        return -1;
    }
    // Bound when the object is built, which the test does before the scope that installs it, so
    // calls go on to the operations in force until then.
    IFileOperations& m_real = FileOperations();
    int m_error;
    bool m_rename;
};

// Adds to the document fixture a folder for the saved files and a standard document of 7 front and
// 5 back items, counts that include the three fixed items on each side.
class CardDocumentFileTest : public CDocumentTest {
protected:
    // A front and a back with several kinds, saved queries and a binding.
    void FillDocument() {
        Add(CardObjectStaticText, CRect(10, 10, 200, 60));
        Add(CardObjectNoPrintArea, CRect(300, 300, 400, 400));
        Add(CardObjectRectangle, CRect(50, 80, 150, 180));
        Add(CardObjectAutoNum, CRect(500, 20, 700, 80));
        // The current list and the side flag are changed together, here and on the way back to the
        // front; with just one of them changed, new objects would be in one side's list while the
        // document stood on the other.
        Store().m_pCurrent = m_doc->GetBackObjects();
        m_doc->m_bFrontSide = 0;
        Add(CardObjectEllipse, CRect(20, 30, 120, 130));
        Add(CardObjectStaticBarCode, CRect(200, 200, 600, 320));
        Store().m_pCurrent = m_doc->GetFrontObjects();
        m_doc->m_bFrontSide = 1;
        m_doc->m_savedQueries.Add(U8("在职*SELECT * FROM staff"));
        // The password holds a semicolon inside braces, so removing it by cutting at the first
        // semicolon would leave "b}" behind in the saved string.
        m_doc->m_strConnect = "Driver=SQLite3;Database=persons.db;PWD={a;b};Uid=x";
        m_doc->m_boundTable.m_strName = "staff";
    }
    // Writes to the same path on each call, so a second call overwrites the first file. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    std::string Saved() {
        const std::string path = m_files.File("card.qelmap");
        EXPECT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
        return path;
    }
    // Reduces a side to its kinds in list order, which makes two sides comparable without
    // comparing pointers. The fixed items are included.
    static std::vector<BYTE> Types(const CPtrArray& side) {
        std::vector<BYTE> out;
        for (void* item : side)
            out.push_back(static_cast<CBaseObject*>(item)->m_byType);
        return out;
    }

    CTempFolder m_files;
};

// Pins the stored layout field by field: widths, order and string form. A change here means
// existing files would be read differently.
TEST_F(CardDocumentFileTest, RootStreamsAreByteExact) {
    FillDocument();
    const std::string path = Saved();
    CRecordWriter card;
    card.Write<std::int32_t>(0);
    card.Write<std::int32_t>(0);
    card.WriteString("CR-80");
    card.Write<BYTE>(1);
    card.Write<std::int32_t>(540);
    card.Write<std::int32_t>(856);
    EXPECT_EQ(OleStreamHex(path, "Card.ini"), Hex(card));

    CRecordWriter version;
    // The type of the argument sets the width: 3.1f writes four bytes, where a plain 3.1 would
    // write eight.
    version.Write(3.1f);
    version.Write<BYTE>(0);
    version.Write<BYTE>(0);
    version.Write<std::int32_t>(0);
    version.Write<std::int32_t>(0);
    EXPECT_EQ(OleStreamHex(path, "BarCode.ini"), Hex(version));

    CRecordWriter binding;
    // The whole PWD element is gone, its braces and inner semicolon included, and the elements on
    // both sides of it keep their order.
    binding.WriteString("Driver=SQLite3;Database=persons.db;Uid=x");
    binding.WriteString("staff");
    binding.Write<std::int32_t>(m_doc->m_dbInfo.m_nDbKind);
    EXPECT_EQ(OleStreamHex(path, "DB.ini"), Hex(binding));

    CRecordWriter queries;
    queries.Write<std::int32_t>(1);
    queries.WriteString(U8("在职*SELECT * FROM staff"));
    EXPECT_EQ(OleStreamHex(path, "SaveSQL.sql"), Hex(queries));
    // FillDocument sets no database path, and no stream for one is written.
    EXPECT_EQ(OleStreamHex(path, "MDBPATH.ini"), "missing");

    CRecordWriter front;
    // The stored count includes the three fixed items, which have no entries of their own: 7 is 3
    // plus the 4 listed below, and the back's 5 is 3 plus 2. Stream names start again at "0" on
    // each side.
    front.Write<std::int32_t>(7);
    for (const auto& [type, name] :
         {std::pair<BYTE, const char*>{2, "0"}, {8, "1"}, {19, "2"}, {15, "3"}}) {
        front.Write(type);
        front.WriteString(name);
    }
    EXPECT_EQ(OleStreamHex(path, "face/ObjList"), Hex(front));
    CRecordWriter back;
    back.Write<std::int32_t>(5);
    back.Write<BYTE>(7);
    back.WriteString("0");
    back.Write<BYTE>(17);
    back.WriteString("1");
    EXPECT_EQ(OleStreamHex(path, "coin/ObjList"), Hex(back));
}

TEST_F(CardDocumentFileTest, SavedDocumentReopensEqual) {
    FillDocument();
    const std::string path = Saved();
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path)));
    EXPECT_EQ(Types(*reopened.GetFrontObjects()), Types(*m_doc->GetFrontObjects()));
    EXPECT_EQ(Types(*reopened.GetBackObjects()), Types(*m_doc->GetBackObjects()));
    // Starts after the three fixed items, so the rectangles compared are those of added objects.
    for (int i = 3; i < m_doc->GetFrontObjects()->GetSize(); ++i)
        EXPECT_EQ(CCardObjectStore::At(*reopened.GetFrontObjects(), i)->GetRect(),
                  CCardObjectStore::At(*m_doc->GetFrontObjects(), i)->GetRect());
    EXPECT_EQ(reopened.m_rcCard, m_doc->m_rcCard);
    EXPECT_EQ(reopened.m_strStandard, "CR-80");
    EXPECT_EQ(reopened.m_savedQueries, m_doc->m_savedQueries);
    // The file holds the string without its password, so equality here proves that opening joined
    // the two again.
    EXPECT_EQ(reopened.m_strConnect, m_doc->m_strConnect) << "password from the user's store";
    EXPECT_EQ(reopened.GetCurrentSideObjects(), reopened.GetFrontObjects());
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_FLOAT_EQ(reopened.m_fVersion, 3.1f);
}

// Puts sixteen kinds on both sides, then compares the complete set of streams, so a stream too
// many fails as well as one too few.
TEST_F(CardDocumentFileTest, EveryKindOnBothSidesIsStoredAndReopenedEqual) {
    // Kind 14 is left out; the test of older files uses it as the kind that is skipped on reading.
    const BYTE kinds[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 18, 19};
    const std::string picture = WritePicture(m_files, "logo.png", RGB(200, 30, 40), 60, 40);
    for (BYTE front : {1, 0}) {
        Store().m_pCurrent = front ? m_doc->GetFrontObjects() : m_doc->GetBackObjects();
        m_doc->m_bFrontSide = front;
        int step = 0;
        for (BYTE kind : kinds) {
            // Every object is moved 20 further than the one before, so no two on a side share a
            // rectangle and swapped objects would be noticed.
            CBaseObject* object = Add(kind, CRect(20 + step, 30 + step, 220 + step, 130 + step));
            step += 20;
            // A static image needs a picture loaded, as it is the picture that adds a second
            // stream beside the object's own.
            if (kind == CardObjectStaticImage) {
                const CString path = CString::FromUTF8(picture);
                ASSERT_TRUE(static_cast<CStaticImage*>(object)->OnLoadFile(0, &path));
            }
        }
    }
    // With both marked as modified, the save is expected to contain magnet.ini and IC.ini.
    m_doc->m_magnet.m_bModified = 1;
    m_doc->m_icCard.m_bModified = 1;
    const std::string path = Saved();

    std::set<std::string> expected = {"Card.ini",   "BarCode.ini", "DB.ini",
                                      "magnet.ini", "IC.ini",      "SaveSQL.sql"};
    for (const char* side : {"face", "coin"}) {
        expected.insert(std::string(side) + "/ObjList");
        for (std::size_t i = 0; i < std::size(kinds); ++i)
            expected.insert(std::string(side) + "/" + std::to_string(i));
        // The static image is the third kind, at position 2, so its record is "2" and its picture
        // "2.png".
        expected.insert(std::string(side) + "/2.png");  // the picture beside its object
    }
    std::set<std::string> found = OleStreams(path);
    for (const char* side : {"face", "coin"})
        found.erase(std::string(side) + "/bk");  // the background's own record
    EXPECT_EQ(found, expected);

    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path)));
    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "back");
        const CPtrArray& mine = front ? *m_doc->GetFrontObjects() : *m_doc->GetBackObjects();
        const CPtrArray& theirs = front ? *reopened.GetFrontObjects() : *reopened.GetBackObjects();
        EXPECT_EQ(Types(theirs), Types(mine));
        // Stops at the shorter list; a difference in length has been reported by the comparison of
        // kinds above and must not lead to reading past the end.
        for (int i = kFixedItemCount; i < mine.GetSize() && i < theirs.GetSize(); ++i) {
            EXPECT_EQ(CCardObjectStore::At(theirs, i)->GetRect(),
                      CCardObjectStore::At(mine, i)->GetRect())
                << int(CCardObjectStore::At(mine, i)->m_byType);
            EXPECT_EQ(CCardObjectStore::At(theirs, i)->m_bFrontSide, front);
        }
        // Position 5 is the three fixed items plus position 2 among the kinds. The size 60 by 40
        // is that of the PNG written at the start, so the picture itself came back.
        auto* image = static_cast<CStaticImage*>(CCardObjectStore::At(theirs, 5));
        EXPECT_EQ(image->m_image.GetSize(), CSize(60, 40));
    }
}

TEST_F(CardDocumentFileTest, SavingOverAnotherDocumentTakesNothingOfIt) {
    FillDocument();
    const std::string other = Saved();
    // Makes sure there is something to lose: without this stream in the old file, the empty query
    // list at the end would prove nothing.
    ASSERT_TRUE(OleStreams(other).count("SaveSQL.sql"));

    CVellinoDoc untitled;
    ASSERT_TRUE(untitled.OnNewDocument());
    ASSERT_TRUE(untitled.SaveDocumentFile(CString::FromUTF8(other)));
    const std::set<std::string> streams = OleStreams(other);
    // The new document has fixed items alone, so a numbered stream on either side could only be
    // left over from the old file.
    for (const char* stream : {"face/0", "coin/0"})
        EXPECT_FALSE(streams.count(stream)) << stream;
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(other)));
    EXPECT_TRUE(reopened.m_savedQueries.IsEmpty());
    EXPECT_EQ(reopened.GetFrontObjects()->GetSize(), kFixedItemCount);
}

TEST_F(CardDocumentFileTest, DocumentWhoseFileWentAwayIsWrittenFromMemory) {
    FillDocument();
    const std::string path = Saved();
    CVellinoDoc opened;
    ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
    // From here on nothing can be copied from the file the document was opened from; every stream
    // has to come from memory.
    std::filesystem::remove(path);
    opened.Modify(true);
    // Saves to a new place first and then to the path that vanished, reading each result back with
    // a fresh document.
    for (const std::string& target : {m_files.File("elsewhere.qelmap"), path}) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(target)));
        CVellinoDoc reopened;
        ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(target)));
        EXPECT_EQ(Types(*reopened.GetFrontObjects()), Types(*m_doc->GetFrontObjects()));
        EXPECT_EQ(Types(*reopened.GetBackObjects()), Types(*m_doc->GetBackObjects()));
        EXPECT_EQ(reopened.m_savedQueries, m_doc->m_savedQueries);
    }
    EXPECT_FALSE(opened.IsModified());
}

// Damages one stream at a time and reads the file into a document that already has contents. The
// read must fail, show a message and leave those contents alone.
TEST_F(CardDocumentFileTest, DamagedDocumentsAreRejectedAndChangeNothing) {
    FillDocument();
    const std::string good = Saved();
    const std::string goodBytes = ReadFileBytes(good);
    CRecordWriter hugeCount;
    // Claims the largest int32 as its count with no entry behind it, so the reader has to stop at
    // the end of the data and not trust the number.
    hugeCount.Write<std::int32_t>(0x7fffffff);
    CRecordWriter shortCard;
    shortCard.Write<std::int32_t>(0);
    CRecordWriter badKind;
    badKind.Write<std::int32_t>(0);
    badKind.Write<std::int32_t>(9);
    // A count of 4 announces one entry after the three fixed items, and that entry carries a name
    // of 40 characters.
    CRecordWriter longName;
    longName.Write<std::int32_t>(4);
    longName.Write<BYTE>(8);
    longName.WriteString(CString('x', 40));
    CRecordWriter none;
    struct Case {
        const char* name;
        const char* stream;
        // A reference, so the records have to be declared before the table and live as long as it
        // does.
        const CRecordWriter& record;
    };
    const Case cases[] = {
        {"object count beyond the list", "face/ObjList", hugeCount},
        {"short card settings", "Card.ini", shortCard},
        {"unknown password kind", "Card.ini", badKind},
        {"stream name too long", "coin/ObjList", longName},
        {"no card settings", "Card.ini", none},
        {"no binding", "DB.ini", none},
        {"no object list", "coin/ObjList", none},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Restores the good bytes first, so each case has exactly one fault.
        WriteFileBytes(good, goodBytes);
        ReplaceStream(good, test.stream, test.record);
        const std::size_t shownBefore = m_prompts.Prompted().size();
        const std::vector<BYTE> before = Types(*m_doc->GetFrontObjects());
        EXPECT_FALSE(m_doc->ReadDocumentFile(CString::FromUTF8(good)));
        EXPECT_GT(m_prompts.Prompted().size(), shownBefore) << "a message tells why";
        EXPECT_EQ(Types(*m_doc->GetFrontObjects()), before);
        // Still the three fixed items and the two that FillDocument put on the back.
        EXPECT_EQ(m_doc->GetBackObjects()->GetSize(), 5);
    }
}

TEST_F(CardDocumentFileTest, FailedSaveLeavesThePreviousFile) {
    FillDocument();
    const std::string path = Saved();
    const std::string before = ReadFileBytes(path);
    // Makes memory differ from the file, so a save that got through would change the bytes, and
    // leaves the document modified, which a failed save must not clear.
    Add(CardObjectTriangle);
    struct Case {
        const char* name;
        int error;
        bool rename;
    };
    const Case cases[] = {{"failing write", EIO, false},
                          {"full disk", ENOSPC, false},
                          {"failing rename", EXDEV, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Declared before the scope, so it is destroyed after it and the installed operations stay
        // valid for as long as they are in use.
        CFailingFileOperations faulty(test.error, test.rename);
        CFileOperationsScope scope(faulty);
        EXPECT_FALSE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
        EXPECT_FALSE(m_doc->m_bSaveOk);
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_TRUE(m_doc->IsModified());
    }
    // One entry in the folder is the document itself; a temporary file left by a failed save would
    // make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_files.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no staging file is left";
}

// A SQLite database with the table "staff"; its connection string.
CString MakeStaffDatabase(const std::string& path) {
    CreateEmptySqliteDatabase(CString::FromUTF8(path));
    auto connection = std::make_shared<Connection>();
    // The string is made for the Access kind although the file is a SQLite database; the
    // connection opens it all the same, and documents in these tests store this string.
    const CString connect = CDbConnectManager::ConnectStringFor(DbKindAccess, path);
    connection->Open(connect);
    connection->Execute("CREATE TABLE staff (ID INTEGER PRIMARY KEY, Name VARCHAR(20))", nullptr,
                        adExecuteNoRecords);
    connection->Close();
    return connect;
}

// The document connected to a new staff database and bound to its table.
void BindToStaffDatabase(CVellinoDoc& doc, const std::string& database) {
    // Sets the string, the path and the live connection, but gives the bound table just its name
    // and does not open it.
    doc.m_strConnect = MakeStaffDatabase(database);
    doc.m_strDbPath = CString::FromUTF8(database);
    ASSERT_TRUE(doc.m_dbInfo.ConnecDB(doc.m_strConnect));
    doc.m_boundTable.m_strName = "staff";
}

// Answers the password prompt once, or cancels.
class CPasswordAnswer : public IDocumentPasswordPrompt {
public:
    // Installs itself on construction and puts the former prompt back on destruction, so objects
    // that overlap must go in reverse order of creation, as locals do. The answer is kept as a
    // pointer, so its text must outlive the object.
    explicit CPasswordAnswer(const char* answer) : m_answer(answer) {
        m_previous = InstallPasswordPrompt(this);
    }
    ~CPasswordAnswer() override { InstallPasswordPrompt(m_previous); }
    bool AskDocumentPassword(CString& entered) override {
        // Counted before the answer is looked at, so a cancelled prompt counts too. Null means
        // cancel, while an empty string is an entry of no characters.
        ++m_asked;
        if (!m_answer)
            return false;
        entered = CString::FromUTF8(m_answer);
        return true;
    }
    int m_asked = 0;

private:
    const char* m_answer;
    IDocumentPasswordPrompt* m_previous = nullptr;
};

// Looks for the text as GBK and as UTF-16 with the low byte first. The second form just adds a
// zero after each byte, "Op" giving 4F 00 70 00, so it holds for ASCII text alone.
bool Holds(const std::string& bytes, const CString& text) {
    const std::string gbk = GbkEncode(text);
    std::string utf16;
    for (char c : text.utf8_string()) {
        utf16 += c;
        utf16 += '\0';
    }
    return bytes.find(gbk) != std::string::npos || bytes.find(utf16) != std::string::npos;
}

TEST_F(CardDocumentFileTest, OldPlainPasswordsOpenOnceAndAreNeverWrittenAgain) {
    FillDocument();
    const std::string path = Saved();
    CRecordWriter card;
    card.Write<std::int32_t>(0);
    // Imitates an older file that stores the document password as readable text; the same is done
    // below for the database password in DB.ini.
    card.Write<std::int32_t>(kPasswordPlain);
    card.WriteString("Opal-7731");
    card.WriteString("CR-80");
    card.Write<BYTE>(1);
    card.Write<std::int32_t>(540);
    card.Write<std::int32_t>(856);
    ReplaceStream(path, "Card.ini", card);
    const CString connect = MakeStaffDatabase(m_files.File("persons.db")) + ";Pwd=Quartz-2209";
    CRecordWriter binding;
    binding.WriteString(connect);
    binding.WriteString("staff");
    binding.Write<std::int32_t>(0);
    ReplaceStream(path, "DB.ini", binding);

    {
        // Differs from the stored password in its first letter's case alone, so the comparison
        // must be exact.
        CPasswordAnswer wrong("opal-7731");
        EXPECT_FALSE(m_doc->ReadDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(m_prompts.Messages().back(), U8("密码不正确！"));
        // Covers the wrong answer while it lives; at the end of the block it goes first and hands
        // the prompt back to it.
        CPasswordAnswer cancel(nullptr);
        const std::size_t shown = m_prompts.Prompted().size();
        EXPECT_FALSE(m_doc->ReadDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(m_prompts.Prompted().size(), shown) << "cancel shows nothing";
    }
    CPasswordAnswer right("Opal-7731");
    ASSERT_TRUE(m_doc->ReadDocumentFile(CString::FromUTF8(path)));
    EXPECT_EQ(m_doc->m_strConnect, connect);
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    const std::string bytes = ReadFileBytes(path);
    // Checks the raw bytes of the whole file, so a password left behind in any stream, or in space
    // no longer used, would be found.
    EXPECT_FALSE(Holds(bytes, "Opal-7731"));
    EXPECT_FALSE(Holds(bytes, "Quartz-2209"));

    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path)));
    // One prompt for the old file and one for the saved one: the save asks nothing, and the same
    // entry that matched the plain text also matches the digest.
    EXPECT_EQ(right.m_asked, 2);
    EXPECT_TRUE(reopened.m_bPassword);
    EXPECT_TRUE(IsPasswordDigest(reopened.m_strPassword));
    EXPECT_EQ(reopened.m_strConnect, connect) << "the password comes back from the user's store";
}

// Card settings as an earlier writer may have left them.
CRecordWriter CardSettings(std::int32_t reserved, std::int32_t passwordKind, const char* password) {
    // A string follows the reserved field when that is not 0, and a password follows the kind when
    // that is not none. With 0 and none the standard's name comes directly after the two numbers.
    CRecordWriter card;
    card.Write(reserved);
    if (reserved != 0)
        card.WriteString("ignored");
    card.Write(passwordKind);
    if (passwordKind != kPasswordNone)
        card.WriteString(password);
    card.WriteString("CR-80");
    card.Write<BYTE>(1);
    card.Write<std::int32_t>(540);
    card.Write<std::int32_t>(856);
    return card;
}

TEST_F(CardDocumentFileTest, OlderFilesOpenByTheirOwnRules) {
    FillDocument();
    const std::string good = Saved();
    const std::string goodBytes = ReadFileBytes(good);
    CRecordWriter none;
    CRecordWriter emptyFront;
    // The count of a side with fixed items alone, so no entries follow.
    emptyFront.Write<std::int32_t>(3);
    CRecordWriter unknownKind;
    // Five is the three fixed items plus two entries, the first of an unknown kind. Skipping it
    // must still consume its name, or the rectangle's entry would be read from the wrong place;
    // the rectangle then moves up to position 3.
    unknownKind.Write<std::int32_t>(5);
    unknownKind.Write<BYTE>(14);
    unknownKind.WriteString("0");
    unknownKind.Write<BYTE>(CardObjectRectangle);
    unknownKind.WriteString("1");  // the rectangle's own record
    struct Case {
        const char* name;
        const char* stream;
        // Held by value, unlike in the test of damaged files, since CardSettings returns
        // temporaries that would be gone after the initialiser.
        CRecordWriter record;
        std::function<void(CVellinoDoc&)> check;
    };
    const Case cases[] = {
        {"no format version", "BarCode.ini", none,
         [](CVellinoDoc& d) {
             EXPECT_TRUE(d.m_savedQueries.IsEmpty()) << "saved queries need version 2.0";
             EXPECT_EQ(d.m_byReservedA, 0);
             EXPECT_FLOAT_EQ(d.m_fVersion, 3.1f) << "every later save writes 3.1";
         }},
        {"reserved field with its string", "Card.ini", CardSettings(1, kPasswordNone, ""),
         [](CVellinoDoc& d) { EXPECT_EQ(d.m_strStandard, "CR-80"); }},
        {"object list of three", "face/ObjList", emptyFront,
         [](CVellinoDoc& d) { EXPECT_EQ(d.GetFrontObjects()->GetSize(), kFixedItemCount); }},
        {"unknown kind skipped", "face/ObjList", unknownKind,
         [](CVellinoDoc& d) {
             ASSERT_EQ(d.GetFrontObjects()->GetSize(), kFixedItemCount + 1);
             EXPECT_EQ(CCardObjectStore::At(*d.GetFrontObjects(), 3)->m_byType,
                       CardObjectRectangle);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WriteFileBytes(good, goodBytes);
        ReplaceStream(good, test.stream, test.record);
        CVellinoDoc opened;
        ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(good)));
        test.check(opened);
    }

    // An empty plain password of an earlier writer opens after an empty entry.
    WriteFileBytes(good, goodBytes);
    ReplaceStream(good, "Card.ini", CardSettings(0, kPasswordPlain, ""));
    CPasswordAnswer empty("");
    CVellinoDoc opened;
    ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(good)));
    ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(good)));
    // The first eight digits are the reserved field, the next eight the password kind; 2 with its
    // low byte first reads 02000000.
    EXPECT_EQ(OleStreamHex(good, "Card.ini").substr(8, 8), "02000000") << "a digest from now on";
}

TEST_F(CardDocumentFileTest, StreamNamesStayAndNewOnesTakeTheFirstFreeNumber) {
    const CString path = CString::FromUTF8(m_files.File("card.qelmap"));
    CBaseObject* a = Add(CardObjectRectangle);
    CBaseObject* b = Add(CardObjectEllipse);
    CBaseObject* c = Add(CardObjectTriangle);
    // Leaves gaps on purpose: with 0, 2 and 5 taken, the first free number on the front is 1.
    a->m_strStreamName = "0";
    b->m_strStreamName = "2";
    c->m_strStreamName = "5";
    Store().m_pCurrent = m_doc->GetBackObjects();
    m_doc->m_bFrontSide = 0;
    CBaseObject* only = Add(CardObjectRectangle, CRect(1, 1, 30, 30));
    ASSERT_TRUE(m_doc->SaveDocumentFile(path));
    EXPECT_EQ(only->m_strStreamName, "0");

    // The back's only object goes, another comes, both before the next save.
    Store().SelectOnly(only);
    // At this moment the file still has the stream "0" of the deleted object. The object added
    // next may not take that name, so it gets "1" in the coming save.
    Store().DeleteSelection();
    CBaseObject* next = Add(CardObjectEllipse, CRect(40, 40, 90, 90));
    Store().m_pCurrent = m_doc->GetFrontObjects();
    m_doc->m_bFrontSide = 1;
    CBaseObject* d = Add(CardObjectRectangle);
    ASSERT_TRUE(m_doc->SaveDocumentFile(path));
    // The front's "1" and the back's "1" do not clash, because each side is a storage with its own
    // names.
    EXPECT_EQ(d->m_strStreamName, "1");
    EXPECT_EQ(next->m_strStreamName, "1") << "a name no stream of the side had";
    EXPECT_EQ(OleStreams(path.utf8_string()).count("coin/0"), 0u) << "the deleted stream is gone";

    // Save As keeps every name as it was; the next Save finds them unchanged.
    const CString copy = CString::FromUTF8(m_files.File("copy.qelmap"));
    // The flag is what tells the save that this is Save As; the test sets and clears it around the
    // call, so the second save to the copy is a plain one.
    m_doc->m_bSaveAs = TRUE;
    ASSERT_TRUE(m_doc->SaveDocumentFile(copy));
    m_doc->m_bSaveAs = FALSE;
    ASSERT_TRUE(m_doc->SaveDocumentFile(copy));
    std::vector<CString> names;
    for (CBaseObject* object : {a, b, c, d, next})
        names.push_back(object->m_strStreamName);
    EXPECT_EQ(names, (std::vector<CString>{"0", "2", "5", "1", "1"}));
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(copy));
    EXPECT_EQ(Types(*reopened.GetFrontObjects()), Types(*m_doc->GetFrontObjects()));
    EXPECT_EQ(Types(*reopened.GetBackObjects()), Types(*m_doc->GetBackObjects()));
}

// Moves document and database together and expects the database to be found by its name beside the
// document; then deletes the database and expects the document to open without it.
TEST_F(CardDocumentFileTest, DatabaseBesideTheMovedDocumentIsFoundAgain) {
    CTempFolder before, after;
    const std::string database = before.File("persons.db");
    BindToStaffDatabase(*m_doc, database);
    const std::string document = before.File("card.qelmap");
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(document)));
    CRecordWriter paths;
    // The bare file name comes first and the full path second. The name is what still fits once
    // both files have moved.
    paths.WriteString("persons.db");
    paths.WriteString(CString::FromUTF8(database));
    EXPECT_EQ(OleStreamHex(document, "MDBPATH.ini"), Hex(paths));
    // Ends the connection before the database file is moved away from under it.
    m_doc->m_dbInfo.CloseDBConnection();
    std::filesystem::rename(document, after.File("card.qelmap"));
    std::filesystem::rename(database, after.File("persons.db"));

    CVellinoDoc moved;
    ASSERT_TRUE(moved.ReadDocumentFile(CString::FromUTF8(after.File("card.qelmap"))));
    EXPECT_TRUE(m_prompts.Messages().empty());
    EXPECT_EQ(moved.m_strDbPath, CString::FromUTF8(after.File("persons.db")));
    EXPECT_TRUE(moved.m_strConnect.Contains(CString::FromUTF8(after.File("persons.db"))));
    EXPECT_EQ(moved.m_boundTable.m_strName, "staff");
    moved.m_dbInfo.CloseDBConnection();

    std::filesystem::remove(after.File("persons.db"));
    CVellinoDoc lost;
    // A lost database is not a failed open: the read succeeds with one message and no connection,
    // and the table's name stays, so saving again would not lose the binding.
    ASSERT_TRUE(lost.ReadDocumentFile(CString::FromUTF8(after.File("card.qelmap"))));
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0], U8("无法打开该文件定义的数据库"));
    EXPECT_EQ(lost.m_dbInfo.GetConnectionPrt(), nullptr);
    EXPECT_EQ(lost.m_boundTable.m_strName, "staff") << "the stored binding is kept";
    EXPECT_EQ(lost.GetFrontObjects()->GetSize(), 3);
}

TEST_F(CardDocumentFileTest, DynamicImageGetsItsOwnPhotoTableOnOpen) {
    const std::string database = m_files.File("persons.db");
    BindToStaffDatabase(*m_doc, database);
    auto* withTable = static_cast<CDynamicImage*>(Add(CardObjectDynamicImage));
    withTable->m_bOwnTable = 1;
    withTable->m_strOwnTable = "staff";
    // A second image without a table of its own, to show that a table is made just for the image
    // that names one.
    Add(CardObjectDynamicImage);
    const std::string path = Saved();
    m_doc->m_dbInfo.CloseDBConnection();

    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path)));
    auto* own = static_cast<CDynamicImage*>(CCardObjectStore::At(*reopened.GetFrontObjects(), 3));
    auto* plain = static_cast<CDynamicImage*>(CCardObjectStore::At(*reopened.GetFrontObjects(), 4));
    ASSERT_NE(own->m_pOwnTable, nullptr);
    EXPECT_EQ(own->m_pOwnTable->m_strName, "staff");
    // Asking for a column works only on a table that was really opened, so this checks more than
    // the copied name.
    EXPECT_TRUE(own->m_pOwnTable->IsFieldExits("Name")) << "opened on the document's connection";
    EXPECT_EQ(plain->m_pOwnTable, nullptr);

    // An undo gives the restored image a table of its own again; the replaced image, which
    // still names its table, goes first (it closes that table's records when it goes).
    own->m_strFileName = "1001.jpg";
    // States are saved before and after the move, so the undo has an earlier state to return to.
    ASSERT_TRUE(reopened.m_undo.SaveState());
    own->SetRect(CRect(300, 300, 400, 400), 1);
    ASSERT_TRUE(reopened.m_undo.SaveState());
    ASSERT_TRUE(reopened.m_undo.Undo());
    // Fetched anew from the list, because the undo replaced the objects and the pointer from
    // before is no longer valid.
    auto* restored =
        static_cast<CDynamicImage*>(CCardObjectStore::At(*reopened.GetFrontObjects(), 3));
    ASSERT_NE(restored->m_pOwnTable, nullptr);
    EXPECT_EQ(restored->m_pOwnTable->m_strName, "staff");
    restored->m_strFileName = "1002.jpg";
    ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path))) << "and so does an open";
    // Uses the image after the second open has replaced the restored one, so a table closed too
    // early or shared with the old image would show here.
    CCardObjectStore::At(*reopened.GetFrontObjects(), 3)->Update();
    static_cast<CDynamicImage*>(CCardObjectStore::At(*reopened.GetFrontObjects(), 3))
        ->m_strFileName = "1003.jpg";  // touches its table when the document goes
    reopened.m_dbInfo.CloseDBConnection();
}

TEST(ConnectionStringTest, EveryPasswordElementIsRemoved) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A value's braces or quotes shield the semicolons within, and text after the closing brace
    // still belongs to it: in "{se;cr}et ;" all is removed up to the last semicolon. That
    // semicolon goes with its element, while the blank before Uid stays. The keyword matches in
    // any case and with blanks before the equals sign.
    const Case cases[] = {
        {"Provider=SQLOLEDB;Data Source=srv;User ID=sa;Pwd=secret;",
         "Provider=SQLOLEDB;Data Source=srv;User ID=sa;"},
        {"PASSWORD = {se;cr}et ; Uid=a", " Uid=a"},
        {"pwd=\"a;b\";Database=x", "Database=x"},
        {"Jet OLEDB:Database Password=p;Data Source=c.mdb", "Data Source=c.mdb"},
        {"Data Source=c.mdb", "Data Source=c.mdb"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(RemovePasswordElements(test.in), test.out) << test.in;
}

TEST(ConnectionStringTest, DataSourceIsReplacedAndTheRestKept) {
    struct Case {
        const char* connect;
        const char* source;
        const char* out;
    };
    // The quoted Extended Properties keep their inner semicolon, the keyword keeps its own
    // spelling, and a string without a data source comes back unchanged. In the last case the new
    // path contains ";Mode=Share", which unquoted would be read as another element, so the path is
    // put in quotes.
    const Case cases[] = {
        {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/old/p.xlsx;Extended Properties=\"Excel "
         "12.0;HDR=YES\"",
         "/new/p.xlsx",
         "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/new/p.xlsx;Extended Properties=\"Excel "
         "12.0;HDR=YES\""},
        {"provider=x;DATA SOURCE=/old/p.mdb", "/new/p.mdb", "provider=x;DATA SOURCE=/new/p.mdb"},
        {"Driver={SQL Server};Server=s", "/new/p.mdb", "Driver={SQL Server};Server=s"},
        {"Provider=x;Data Source=/old/p.mdb;Mode=Read", "/a;Mode=Share/p.mdb",
         "Provider=x;Data Source=\"/a;Mode=Share/p.mdb\";Mode=Read"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ReplaceDataSource(test.connect, U8(test.source)), U8(test.out)) << test.connect;
}

}  // namespace
