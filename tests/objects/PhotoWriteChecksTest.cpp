// What a dynamic image may write back of an edited photo, and what it tells when it
// cannot: the file a full path names, the bytes of an image column.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/database/DbConnectManager.h"
#include "objects/DynamicImage.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/objects/PhotoDatabase.h"

namespace {

namespace fs = std::filesystem;

class PhotoWriteChecks : public PhotoDatabase {
protected:
    _RecordsetPtr OnePerson(const char* column, const _variant_t& value) {
        AddPerson(column, value);
        auto rs = Open("Persons");
        rs->MoveFirst();
        return rs;
    }

    // The record's photo loaded and edited, ready to be written back.
    CStaticImage* EditedPhoto(CDynamicImage& image, const _RecordsetPtr& rs, const char* column,
                              BYTE storage) {
        Bind(image, rs, column, storage);
        EXPECT_EQ(image.LoadFiled(rs, 0, 0), 1);
        CStaticImage* picture = image.m_arrImages[0];
        picture->m_image.Rotate90();
        picture->SetImageBitModified(1);
        return picture;
    }
};

TEST_F(PhotoWriteChecks, FullPathWritesOnlyOverAPictureFile) {
    // The path read from the database decided which file an edit overwrote, unchecked:
    // a link, a folder or any other file it named was written over with the photo.
    const std::string other = WritePicture(m_folder, "elsewhere.png", RGB(1, 2, 3));
    const std::string otherBytes = ReadFileBytes(other);
    struct Case {
        const char* name;
        void (*put)(const std::string& path, const std::string& other);
        bool written;
    };
    const Case cases[] = {
        {"a picture file", [](const std::string&, const std::string&) {}, true},
        {"a text file",
         [](const std::string& path, const std::string&) { WriteFileBytes(path, "key=value\n"); },
         false},
        {"a link to a picture",
         [](const std::string& path, const std::string& to) {
             fs::remove(path);
             fs::create_symlink(to, path);
         },
         false},
        {"a folder",
         [](const std::string& path, const std::string&) {
             fs::remove(path);
             fs::create_directory(path);
         },
         false},
        {"nothing", [](const std::string& path, const std::string&) { fs::remove(path); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = WritePicture(m_folder, "photos/p.png", RGB(0, 150, 0), 30, 40);
        auto rs = OnePerson("PhotoPath", _variant_t(CString::FromUTF8(path)));
        CDynamicImage image;
        EditedPhoto(image, rs, "PhotoPath", PhotoStorageFullPath);
        test.put(path, other);
        const fs::file_status before = fs::symlink_status(path);
        const std::string bytesBefore = fs::is_regular_file(before) ? ReadFileBytes(path) : "";
        const std::size_t shown = m_prompts.Messages().size();

        EXPECT_EQ(image.SaveToDB(rs, &m_db, 0, nullptr), test.written ? 1 : 0);
        if (test.written) {
            EXPECT_EQ(DecodePictureFile(CString::FromUTF8(path))->Width(), 40) << "turned";
            EXPECT_EQ(m_prompts.Messages().size(), shown);
        } else {
            ASSERT_EQ(m_prompts.Messages().size(), shown + 1);
            EXPECT_EQ(m_prompts.Messages().back(), CString::FromUTF8("无法保存图象"));
            EXPECT_EQ(fs::symlink_status(path).type(), before.type());
            if (fs::is_regular_file(before)) {
                EXPECT_EQ(ReadFileBytes(path), bytesBefore);
            }
            EXPECT_EQ(ReadFileBytes(other), otherBytes);
        }
        rs->Close();
        m_db.GetConnectionPrt()->Execute("DELETE FROM Persons", nullptr, adExecuteNoRecords);
        fs::remove_all(m_folder.File("photos"));
        fs::create_directories(m_folder.File("photos"));
    }
}

TEST_F(PhotoWriteChecks, ColumnPhotoThatCannotBeEncodedIsNotCalledALackOfMemory) {
    // Every failure to encode a photo for its column said that memory ran out.
    std::vector<BYTE> jpeg;
    CPixelBuffer small(20, 10);
    small.Fill(RGB(0, 0, 200));
    ASSERT_TRUE(EncodePicture(small, PictureFormat::Jpeg, jpeg));
    auto rs = OnePerson("Photo", _variant_t(jpeg));
    CDynamicImage image;
    CStaticImage* picture = EditedPhoto(image, rs, "Photo", PhotoStorageColumn);
    // Wider than any JPEG can be.
    CPixelBuffer tooWide(70000, 2);
    picture->m_image.Copy(&tooWide);
    EXPECT_EQ(image.SaveToDB(rs, &m_db, 0, nullptr), 0);
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0], CString::FromUTF8("无法保存图象"));
    rs->CancelUpdate();
}

}  // namespace
