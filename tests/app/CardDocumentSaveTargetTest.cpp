// A save replaces the content of the document's file, not the file: mode and symbolic
// links stay, a read-only document is refused, any file name that fits is saved, and a
// document whose file went away is written from memory.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "objects/BackGround.h"
#include "objects/StaticImage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/support/FaultyFileOperations.h"

namespace {

// Collects the kind codes in list order, so comparing two results checks the stacking order as
// well as which kinds are there.
std::vector<BYTE> Types(const CPtrArray& side) {
    std::vector<BYTE> out;
    for (void* item : side)
        out.push_back(static_cast<CBaseObject*>(item)->m_byType);
    return out;
}

// The mask drops the file type bits that st_mode also carries and leaves the permission, set-id
// and sticky bits. When stat fails, the zeroed struct makes the result 0 and the test goes on
// after the recorded failure.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The operations in use, with the renames into and syncs of one folder.
class CRecordingFileOperations : public CFaultyFileOperations {
public:
    explicit CRecordingFileOperations(std::string folder)
        : CFaultyFileOperations(Fault::None, 0), m_folder(std::move(folder)) {}
    int Rename(const std::string& from, const std::string& to) override {
        // The slash is part of the prefix so that a sibling folder whose name merely starts the
        // same way does not match: with folder /t/a, a rename to /t/ab/x is not noted.
        if (to.starts_with(m_folder + "/"))
            m_calls.push_back("rename " + to);
        return CFaultyFileOperations::Rename(from, to);
    }
    int SyncFolder(const std::string& folder) override {
        // Compared as plain text, so the folder given to the constructor must be spelled exactly
        // as the save spells it.
        if (folder == m_folder)
            m_calls.push_back("sync " + folder);
        return CFaultyFileOperations::SyncFolder(folder);
    }
    // Renames and syncs share one list, which is what lets a test check their order against each
    // other.
    std::vector<std::string> m_calls;

private:
    std::string m_folder;
};

class CardDocumentSaveTargetTest : public CDocumentTest {
protected:
    // The first save, made before any Edit, so the file starts with no designed objects. A failed
    // save is recorded but the path is still returned.
    std::string Saved(const std::string& name = "card.qelmap") {
        const std::string path = m_files.File(name);
        EXPECT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
        return path;
    }
    // One more object in the document, so that a save has something new to write.
    void Edit() {
        Add(CardObjectRectangle, CRect(40, 40, 90, 90));
        m_doc->Modify(true);
    }
    // Reads the file into a separate document, so the count comes from what was written and not
    // from m_doc. The fixed items at the start of the front side are subtracted.
    std::size_t ObjectsIn(const std::string& path) {
        CVellinoDoc reopened;
        EXPECT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path))) << path;
        return reopened.GetFrontObjects()->GetSize() - kFixedItemCount;
    }

    CTempFolder m_files;
};

TEST_F(CardDocumentSaveTargetTest, ModeOfTheDocumentIsKept) {
    const std::string path = Saved();
    // 0600 is also what mkstemp gives a new file, so 0640 and 0604 are the cases that prove the
    // mode was carried over. The owner can write in each of them, so the save is not refused.
    for (mode_t mode : {0600, 0640, 0604}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        Edit();
        ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(ModeOf(path), mode);
    }
}

TEST_F(CardDocumentSaveTargetTest, ReadOnlyDocumentIsNotOverwritten) {
    const std::string path = Saved();
    // Renaming a new file over an old one needs write permission on the folder, not on the old
    // file. The refusal therefore has to come from looking at the file's own mode.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::string before = ReadFileBytes(path);
    Edit();
    EXPECT_FALSE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    ASSERT_FALSE(m_prompts.Messages().empty());
    // The message reads "Cannot open the file", followed directly by the path.
    EXPECT_EQ(m_prompts.Messages().back(), CString::FromUTF8("无法打开文件" + path));
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(ModeOf(path), 0444u);
    // A refused save must leave the document marked as modified, or the edit could be lost without
    // a question on closing.
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(CardDocumentSaveTargetTest, SymbolicLinkStaysAndItsTargetIsSaved) {
    const std::string target = Saved("real.qelmap");
    const std::string link = m_files.File("link.qelmap");
    // The link text is relative and is resolved from the link's own folder. A rename onto the
    // link's path would replace the link itself, so the save has to follow it to real.qelmap
    // first.
    ASSERT_EQ(symlink("real.qelmap", link.c_str()), 0);
    Edit();
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(link)));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "real.qelmap");
    EXPECT_EQ(ObjectsIn(target), 1u);
    // Exactly these two names may be left, so a temporary file remaining beside the target fails
    // here.
    EXPECT_EQ(FolderEntries(m_files.Path()),
              (std::vector<std::string>{"link.qelmap", "real.qelmap"}));
}

TEST_F(CardDocumentSaveTargetTest, HardLinkIsSplitBySaving) {
    const std::string path = Saved();
    const std::string other = m_files.File("other.qelmap");
    // Both names now refer to one inode. The rename in the save gives path a new inode, so the
    // link count of path falls from 2 to 1 while other keeps the old bytes.
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    const std::string before = ReadFileBytes(path);
    Edit();
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    EXPECT_EQ(ReadFileBytes(other), before) << "the other name keeps the old content";
    EXPECT_EQ(ObjectsIn(path), 1u);
    EXPECT_EQ(std::filesystem::hard_link_count(path), 1u);
}

TEST_F(CardDocumentSaveTargetTest, FolderIsSyncedAfterTheRename) {
    const std::string path = Saved();
    Edit();
    // The recorder compares text, and the temporary folder may itself be reached through a
    // symbolic link, so the expected paths are made canonical.
    const std::filesystem::path canonical = std::filesystem::canonical(path);
    CRecordingFileOperations recording(canonical.parent_path());
    {
        // Installed around the second save alone; the one made by Saved is not in the list.
        CFileOperationsScope scope(recording);
        ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    }
    // Syncing the folder makes the new directory entry durable, which works only once the rename
    // has put it there.
    const std::vector<std::string> expected = {"rename " + canonical.string(),
                                               "sync " + canonical.parent_path().string()};
    EXPECT_EQ(recording.m_calls, expected);
}

TEST_F(CardDocumentSaveTargetTest, EveryFileNameThatFitsIsSaved) {
    const std::string extension = ".qelmap";
    const std::string han = "卡";  // three bytes
    std::string mixed;
    // With 3 bytes for the character and 7 for the extension, the loop stops at 246 bytes, which
    // is 82 characters. Two letters d and the extension then bring the name to exactly 255 bytes,
    // the usual limit for one name on Linux.
    while (mixed.size() + han.size() + extension.size() <= 254)
        mixed += han;
    mixed += std::string(255 - mixed.size() - extension.size(), 'd') + extension;
    struct Case {
        std::size_t size;
        std::string fileName;
    };
    const Case cases[] = {
        {243, std::string(243 - extension.size(), 'a') + extension},
        {250, std::string(250 - extension.size(), 'b') + extension},
        {255, std::string(255 - extension.size(), 'c') + extension},
        {255, mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        ASSERT_EQ(c.fileName.size(), c.size);
        const std::string path = m_files.File(c.fileName);
        Edit();
        ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
        // The first save creates the file and this one replaces it. Objects pile up in m_doc over
        // the cases, giving 2, 4, 6 and 8, so the expected count is read from the document.
        Edit();
        ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path))) << "and over itself";
        EXPECT_EQ(ObjectsIn(path),
                  static_cast<std::size_t>(m_doc->GetFrontObjects()->GetSize() - kFixedItemCount));
        EXPECT_EQ(FolderEntries(m_files.Path()), std::vector<std::string>{c.fileName});
        // Empties the folder, since the next case expects its own file to be the single entry.
        std::filesystem::remove(path);
    }
}

class RemovedDocumentFileTest : public CardDocumentSaveTargetTest {
protected:
    // A document with a stored picture and both backgrounds as pictures, opened from its
    // file; then the file and the picture files go.
    void SetUp() override {
        CardDocumentSaveTargetTest::SetUp();
        const std::string logo = WritePicture(m_pictures, "logo.png", RGB(200, 30, 40), 60, 40);
        const std::string face = WritePicture(m_pictures, "face.jpg", RGB(0, 0, 200), 32, 24);
        // The first object after the three fixed items, so it sits at index 3, where
        // ExpectSavedFromMemory looks for it.
        auto* image = static_cast<CStaticImage*>(Add(CardObjectStaticImage));
        const CString logoPath = CString::FromUTF8(logo);
        ASSERT_TRUE(image->OnLoadFile(0, &logoPath));
        // OnOpenFile gets its path from the prompt service, so the answer has to be queued before
        // the call.
        m_prompts.AnswerFile(CString::FromUTF8(face));
        ASSERT_EQ(static_cast<CBackGround*>(CCardObjectStore::At(*m_doc->GetFrontObjects(), 0))
                      ->OnOpenFile(),
                  1);
        m_path = Saved();
        ASSERT_TRUE(m_opened.ReadDocumentFile(CString::FromUTF8(m_path)));
        std::filesystem::remove(m_path);
        std::filesystem::remove_all(m_pictures.Path());
        // Added after reading, so the document differs from the file it came from and a copy of
        // the old content would not pass the comparison of kinds.
        m_opened.CreateCardObject(CardObjectEllipse, nullptr, nullptr);
    }
    // The ASSERT lines leave only this helper and not the calling test, so it is called last in
    // each test.
    void ExpectSavedFromMemory(const std::string& path) {
        CVellinoDoc reopened;
        ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(Types(*reopened.GetFrontObjects()), Types(*m_opened.GetFrontObjects()));
        auto* image =
            static_cast<CStaticImage*>(CCardObjectStore::At(*reopened.GetFrontObjects(), 3));
        // The two pictures were written with different sizes, 60 by 40 and 32 by 24, so exchanging
        // them would be noticed.
        EXPECT_EQ(image->m_image.GetSize(), CSize(60, 40));
        auto* face =
            static_cast<CBackGround*>(CCardObjectStore::At(*reopened.GetFrontObjects(), 0));
        ASSERT_TRUE(face->m_pImage);
        EXPECT_EQ(face->m_pImage->GetSize(), CSize(32, 24));
        EXPECT_EQ(m_opened.GetFilename(), CString::FromUTF8(path));
        EXPECT_FALSE(m_opened.IsModified());
    }

    // Separate from m_files, because SetUp removes this whole folder while the tests still save
    // into the other.
    CTempFolder m_pictures;
    std::string m_path;
    CVellinoDoc m_opened;
};

TEST_F(RemovedDocumentFileTest, SaveAsksForAPathAndWritesFromMemory) {
    const std::string chosen = m_files.File("again.qelmap");
    m_prompts.AnswerFile(CString::FromUTF8(chosen));
    ASSERT_TRUE(m_opened.Save());
    EXPECT_TRUE(m_prompts.LastFileRequest().save);
    EXPECT_EQ(m_prompts.LastFileRequest().defaultExtension, "qelmap");
    EXPECT_EQ(m_prompts.Unused(), 0u);
    ExpectSavedFromMemory(chosen);
}

TEST_F(RemovedDocumentFileTest, SaveAsWritesFromMemory) {
    const std::string chosen = m_files.File("copy.qelmap");
    m_prompts.AnswerFile(CString::FromUTF8(chosen));
    ASSERT_TRUE(m_opened.SaveAs());
    ExpectSavedFromMemory(chosen);
}

TEST_F(RemovedDocumentFileTest, FileReplacedByAnotherKindIsAskedForToo) {
    // The path exists again but holds something else, so finding a file there is not enough for
    // Save to write to it unasked. The operator then picks the same path, which permits replacing
    // it.
    WriteFileBytes(m_path, "not a card document");
    m_prompts.AnswerFile(CString::FromUTF8(m_path));
    ASSERT_TRUE(m_opened.Save());
    EXPECT_EQ(m_prompts.Unused(), 0u) << "the path was asked for";
    ExpectSavedFromMemory(m_path);
}

}  // namespace
