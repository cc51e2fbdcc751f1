// A background picture that came from the document is saved as the bytes it came as,
// also when no decoder can read it.

#include <string>

#include "objects/BackGround.h"
#include "objects/StreamRecord.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/app/SideStreams.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

constexpr DWORD kWrite = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// The front background of file made a picture of the given stream name and bytes.
void PutBackgroundPicture(const std::string& file, const CString& name, const std::string& bytes) {
    const std::string record = SideStream(file, "face", "bk");
    ASSERT_GE(record.size(), static_cast<std::size_t>(BaseRecordSize));
    CRecordWriter picture;
    picture.WriteBytes(record.data(), BaseRecordSize);
    picture.Write<BYTE>(0);
    picture.WriteString(name);
    IStoragePtr root, side;
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), kWrite, &root), StgResult::Ok);
    ASSERT_EQ(root->OpenStorage("face", kWrite, &side), StgResult::Ok);
    PutStream(side.get(), "bk", std::string(picture.Bytes().begin(), picture.Bytes().end()));
    PutStream(side.get(), name, bytes);
    side.reset();
    ASSERT_EQ(root->Release(), StgResult::Ok);
}

struct PictureCase {
    const char* stream;
    std::string bytes;
};

// A placeable WMF header: a picture no decoder here reads.
const PictureCase kWmf = {"bk.wmf", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(60, '\x11')};

class BackgroundPictureSaveAsTest : public CDocumentTest {
protected:
    // A new document saved with its front background made the case's picture.
    std::string SavedWithPicture(const PictureCase& picture) {
        const std::string path = m_files.File("card.qelmap");
        m_doc = std::make_unique<CVellinoDoc>();
        EXPECT_TRUE(m_doc->OnNewDocument());
        EXPECT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
        PutBackgroundPicture(path, picture.stream, picture.bytes);
        return path;
    }

    CTempFolder m_files;
};

TEST_F(BackgroundPictureSaveAsTest, PicturesNoDecoderReadsAreCopiedOnSaveAs) {
    // Save As decoded and encoded the picture again, and failed with "保存出错" for the
    // kinds the picture dialog offers but no decoder reads.
    const PictureCase cases[] = {
        kWmf,
        {"bk.EMF",
         std::string("\x01\0\0\0", 4) + std::string(36, '\0') + " EMF" + std::string(40, '\x22')},
        {"bk.psd", "8BPS" + std::string(60, '\x33')},
    };
    for (const PictureCase& test : cases) {
        SCOPED_TRACE(test.stream);
        const std::string path = SavedWithPicture(test);

        CVellinoDoc opened;
        ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
        const std::string copy = m_files.File("copy.qelmap");
        opened.m_bSaveAs = TRUE;
        EXPECT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(copy)));
        opened.m_bSaveAs = FALSE;
        EXPECT_TRUE(m_prompts.Messages().empty());
        EXPECT_EQ(SideStream(copy, "face", test.stream), test.bytes);
        EXPECT_EQ(SideStream(copy, "face", "bk").substr(BaseRecordSize),
                  SideStream(path, "face", "bk").substr(BaseRecordSize))
            << "the record names the same picture";
        EXPECT_EQ(SideStream(copy, "face", "bk.bmp"), "missing");
    }
}

TEST_F(BackgroundPictureSaveAsTest, AnUndoKeepsTheDocumentsOwnPicture) {
    // A snapshot carried the picture as BMP or, for one no decoder reads, not at all: after
    // an undo the next save wrote "bk.bmp" anew, or failed with "保存出错" for ever.
    const PictureCase cases[] = {
        kWmf,
        {"bk.png", ReadFileBytes(WritePicture(m_files, "face.png", RGB(0, 0, 200), 30, 20))},
    };
    for (const PictureCase& test : cases) {
        SCOPED_TRACE(test.stream);
        const std::string path = SavedWithPicture(test);

        CVellinoDoc opened;
        ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
        ASSERT_TRUE(opened.m_undo.SaveState());
        ASSERT_TRUE(opened.m_undo.SaveState());
        ASSERT_TRUE(opened.m_undo.Undo());
        ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(path)));
        EXPECT_TRUE(m_prompts.Messages().empty());
        EXPECT_EQ(SideStream(path, "face", test.stream), test.bytes);
        EXPECT_EQ(SideStream(path, "face", "bk.bmp"), "missing");
    }
}

}  // namespace
