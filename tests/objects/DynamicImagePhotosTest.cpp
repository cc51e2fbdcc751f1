// Photos of every storage mode against a real SQLite database and a real photo folder:
// load, edit, save back, reload.

#include <gtest/gtest.h>

#include <cstdlib>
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

// Encodes a plain picture in memory. It uses EXPECT because ASSERT cannot be used in a function
// that returns a value. JPEG is lossy, so the tests recognise their pictures by size and not by
// colour.
std::vector<BYTE> JpegBytes(int width, int height, COLORREF colour) {
    CPixelBuffer pixels(width, height);
    pixels.Fill(colour);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(EncodePicture(pixels, PictureFormat::Jpeg, bytes));
    return bytes;
}

// Follows one photo through two edits. Sizes tell the stages apart: 60 by 80 as stored, 80 by 60
// after the turn, 70 by 50 after the clip.
TEST_F(PhotoDatabase, ColumnPhotoIsLoadedEditedAndWrittenBackAsJpeg) {
    AddPerson("Photo", _variant_t(JpegBytes(60, 80, RGB(0, 0, 200))));
    auto rs = Open("Persons");
    CDynamicImage image;
    Bind(image, rs, "Photo", PhotoStorageColumn);
    ASSERT_EQ(image.LoadFiled(rs, 0, 0), 1);
    ASSERT_EQ(image.SetCurDrawField(0), 1);
    CStaticImage* picture = image.GetCurrentImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_image.GetSize(), CSize(60, 80));
    EXPECT_EQ(picture->m_byImageState, ImageStateDatabase);

    // Starts at a value other than 0, so the check below proves that SaveToDB sets it even when
    // there is nothing to write.
    int fatal = 7;
    EXPECT_EQ(image.SaveToDB(rs, &m_db, 0, &fatal), 1) << "nothing edited, nothing written";
    EXPECT_EQ(fatal, 0);
    picture->m_image.Rotate90();
    // The pixels are changed directly through m_image, so the picture is marked by hand; a
    // successful save clears the mark again.
    picture->SetImageBitModified(1);
    ASSERT_EQ(image.SaveToDB(rs, &m_db, 0, &fatal), 1);
    EXPECT_FALSE(picture->ImageBitModifed());
    rs->Update();
    // A second edit of the same row replaces the bytes, never adds to them.
    picture->m_image.ClipImage(CRect(0, 0, 70, 50));
    picture->SetImageBitModified(1);
    ASSERT_EQ(image.SaveToDB(rs, &m_db, 0, &fatal), 1);
    rs->Update();
    rs->Close();

    rs = Open("Persons");
    const std::vector<BYTE> stored = rs->GetCollect("Photo").Bytes();
    ASSERT_GE(stored.size(), 2u);
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_EQ(stored[0], 0xFF);
    EXPECT_EQ(stored[1], 0xD8);
    CDynamicImage reloaded;
    Bind(reloaded, rs, "Photo", PhotoStorageColumn);
    ASSERT_EQ(reloaded.LoadFiled(rs, 0, 0), 1);
    EXPECT_EQ(reloaded.m_arrImages[0]->m_image.GetSize(), CSize(70, 50));
    // Encodes the reloaded picture once more as a yardstick for the size of a single one. Had the
    // second save appended its bytes, the column would hold two pictures and come to about twice
    // this length. The buffer belongs to the caller and is released with free.
    BYTE* single = nullptr;
    long singleLength = 0;
    ASSERT_TRUE(reloaded.m_arrImages[0]->m_image.SaveImageToBuffer(single, singleLength,
                                                                   ImageDataJpeg, nullptr));
    std::free(single);
    EXPECT_LT(stored.size(), static_cast<std::size_t>(2 * singleLength)) << "one picture";
    EXPECT_TRUE(m_prompts.Messages().empty());
}

// LoadFiled returns 0 when the binding or the slot cannot be used, but 1 for a NULL photo, which
// is a valid record without a picture.
TEST_F(PhotoDatabase, ColumnLookupNeedsTheExactNameAndTypeClass) {
    AddPerson("Photo", _variant_t(JpegBytes(8, 8, 0)));
    AddPerson(nullptr, _variant_t());
    auto rs = Open("Persons");
    CDynamicImage image;
    Bind(image, rs, "Photo", PhotoStorageColumn);
    image.m_strFieldName = "photo";
    EXPECT_EQ(image.LoadFiled(rs, 0, 0), 0) << "names compare case-sensitively";
    image.m_strFieldName = "PhotoPath";
    EXPECT_EQ(image.LoadFiled(rs, 0, 0), 0) << "a text column is not a picture column";
    image.m_strFieldName = "Photo";
    // A negative slot is refused although the field name is right again.
    EXPECT_EQ(image.LoadFiled(rs, -1, 0), 0);
    rs->MoveNext();
    EXPECT_EQ(image.LoadFiled(rs, 1, 0), 1) << "NULL: nothing to show";
    // The slot gets its picture object even for NULL, with nothing loaded into it, so callers can
    // edit or import into it.
    ASSERT_NE(image.m_arrImages[1], nullptr);
    EXPECT_FALSE(image.m_arrImages[1]->m_image.m_bLoaded);
    // The record set still stands on a valid row, so the 0 comes from the missing field name and
    // not from the data.
    EXPECT_EQ(CDynamicImage().LoadFiled(rs, 0, 0), 0) << "unbound";
}

TEST_F(PhotoDatabase, DatabaseErrorsDoNotEscape) {
    // Fault guarded: a COM error of the record set passed through LoadFiled.
    AddPerson("PhotoName", _variant_t("x"));
    auto rs = Open("Persons");
    CDynamicImage image;
    Bind(image, rs, "PhotoName", PhotoStorageFileName);
    rs->MoveLast();
    rs->MoveNext();  // past the end: no current row
    EXPECT_EQ(image.LoadFiled(rs, 0, 0), 0);

    // A read-only record set refuses the write to the field, which makes SaveToDB fail after it
    // has a picture to store.
    auto readOnly = Open("Persons", adLockReadOnly);
    CDynamicImage column;
    Bind(column, readOnly, "Photo", PhotoStorageColumn);
    // Setting a value creates slot 0 together with its picture, which the next line needs, since
    // nothing was loaded from the record set.
    column.SetFiledValue(0, "");
    ASSERT_TRUE(column.m_arrImages[0]->LoadImageA(CString::FromUTF8(Photo("a.png", 0))));
    // The last argument may be null when the caller does not want the fatal flag.
    EXPECT_EQ(column.SaveToDB(readOnly, &m_db, 0, nullptr), 0);
    EXPECT_TRUE(column.m_arrImages[0]->IsImageModified()) << "kept for a later try";
    // Just one message in total: the failed save reports to the user, while the failed load above
    // stayed silent.
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    // Position 0 means that the message starts with this text; the details of the error after the
    // line break are left open.
    EXPECT_EQ(m_prompts.Messages()[0].find(U8("保存图像到字段Photo时错误\n")), 0u);
}

// The column holds the full path here, so a save writes to the photo file itself and first puts a
// copy of the untouched file aside.
TEST_F(PhotoDatabase, FullPathPhotoOverwritesItsFileAndKeepsTheFirstOriginal) {
    const std::string original = Photo("p.png", RGB(0, 150, 0));
    const std::string originalBytes = ReadFileBytes(original);
    // Blanks around the stored path must be trimmed before the file is looked up.
    AddPerson("PhotoPath", _variant_t(CString::FromUTF8("  " + original + " ")));
    auto rs = Open("Persons");
    CDynamicImage image;
    Bind(image, rs, "PhotoPath", PhotoStorageFullPath);
    ASSERT_EQ(image.LoadFiled(rs, 0, 0), 1);
    EXPECT_EQ(image.m_arrValues[0], CString::FromUTF8(original));
    CStaticImage* picture = image.m_arrImages[0];
    EXPECT_EQ(picture->m_byImageState, ImageStatePending);

    // Two saves are needed: the second finds a file that has already been turned once, and must
    // not put that one in place of the copy of the original.
    for (int edit = 0; edit < 2; ++edit) {
        picture->m_image.Rotate90();
        picture->SetImageBitModified(1);
        int fatal = 0;
        ASSERT_EQ(image.SaveToDB(rs, &m_db, 0, &fatal), 1);
        EXPECT_EQ(fatal, 0);
    }
    const std::string kept = m_folder.File(std::string("photos/") + UneditedFolderName + "/p.png");
    EXPECT_EQ(ReadFileBytes(kept), originalBytes) << "the first original stays";
    rs->Close();
    rs = Open("Persons");
    // The path went in with blanks around it and comes back without them.
    EXPECT_EQ(rs->GetCollect("PhotoPath").ToString(), CString::FromUTF8(original));
    CDynamicImage reloaded;
    Bind(reloaded, rs, "PhotoPath", PhotoStorageFullPath);
    ASSERT_EQ(reloaded.LoadFiled(rs, 0, 0), 1);
    // Each quarter turn swaps the sides: 30 by 40 becomes 40 by 30 and then 30 by 40 again.
    EXPECT_EQ(reloaded.m_arrImages[0]->m_image.GetSize(), CSize(30, 40)) << "turned twice";

    // A file imported into the record: its path goes into the column.
    const std::string imported = Photo("new.png", RGB(9, 9, 9), 10, 12);
    // LoadImageFile takes no slot number and works on the current one, so the slot is selected
    // first.
    reloaded.SetCurDrawField(0);
    reloaded.LoadImageFile(CString::FromUTF8(imported));
    ASSERT_EQ(reloaded.SaveToDB(rs, &m_db, 0, nullptr), 1);
    // No Update is called before Close, so the new path has to reach the table without the
    // caller's help, unlike the bytes in the column test, which are followed by Update.
    rs->Close();
    EXPECT_EQ(Open("Persons")->GetCollect("PhotoPath").ToString(), CString::FromUTF8(imported));
}

// The column holds a bare name, and the path is put together from folder, name and format: photos,
// 0042 and png give photos/0042.png.
TEST_F(PhotoDatabase, FileNamePhotoIsFoundInTheFolderAndWrittenWithItsFormat) {
    Photo("0042.png", RGB(200, 0, 0));
    // The blanks are trimmed, but the leading zeros must survive, so the name has to be handled as
    // text.
    AddPerson("PhotoName", _variant_t(" 0042 "));
    AddPerson(nullptr, _variant_t());
    auto rs = Open("Persons");
    CDynamicImage image;
    Bind(image, rs, "PhotoName", PhotoStorageFileName);
    image.m_strFolder = CString::FromUTF8(m_folder.File("photos"));
    image.m_strFormat = "png";
    ASSERT_EQ(image.LoadFiled(rs, 0, 0), 1);
    EXPECT_EQ(image.m_strFileName, "0042");
    EXPECT_EQ(image.m_arrValues[0], CString::FromUTF8(m_folder.File("photos/0042.png")));
    CStaticImage* picture = image.m_arrImages[0];
    ASSERT_TRUE(picture->m_image.m_bLoaded);
    picture->m_image.Rotate90();
    picture->SetImageBitModified(1);
    ASSERT_EQ(image.SaveToDB(rs, &m_db, 0, nullptr), 1);
    EXPECT_TRUE(
        PathExists(m_folder.File(std::string("photos/") + UneditedFolderName + "/0042.png")));
    const std::string written = ReadFileBytes(m_folder.File("photos/0042.png"));
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(written.substr(1, 3), "PNG") << "the encoder of the extension";

    CDynamicImage reloaded;
    Bind(reloaded, rs, "PhotoName", PhotoStorageFileName);
    reloaded.m_strFolder = image.m_strFolder;
    reloaded.m_strFormat = "png";
    ASSERT_EQ(reloaded.LoadFiled(rs, 0, 0), 1);
    EXPECT_EQ(reloaded.m_arrImages[0]->m_image.GetSize(), CSize(40, 30));

    // A record without a name writes nothing.
    rs->MoveNext();
    image.SetFiledValue(1, "");
    // Marked as changed, so that the missing name is what keeps the save from writing. The result
    // is still 1, because having nowhere to write is not an error.
    image.m_arrImages[1]->SetImageBitModified(1);
    EXPECT_EQ(image.SaveToDB(rs, &m_db, 1, nullptr), 1);
    // Slots 0 and 1 exist; a higher index counts as nothing to do and also gives 1.
    EXPECT_EQ(image.SaveToDB(rs, &m_db, 5, nullptr), 1) << "beyond the slots";
}

TEST_F(PhotoDatabase, FileNamesThatLeaveTheFolderAreRefused) {
    // Fault guarded: a name read from the database overwrote files outside the folder.
    const std::string outside = WritePicture(m_folder, "outside.png", RGB(1, 1, 1));
    const std::string before = ReadFileBytes(outside);
    // One name for each way out: the parent folder, a detour through a subfolder, a backslash as
    // separator, an absolute path and a drive prefix.
    const char* names[] = {"../outside", "a/../../outside", "..\\outside", "/tmp/outside",
                           "C:outside"};
    for (const char* name : names) {
        auto rs = Open("Persons");
        // Removes the row of the previous round, so the table holds one person and the reopened
        // record set stands on the name under test.
        if (!rs->GetadoEOF())
            rs->Delete();
        rs->Close();
        AddPerson("PhotoName", _variant_t(name));
        rs = Open("Persons");
        CDynamicImage image;
        Bind(image, rs, "PhotoName", PhotoStorageFileName);
        image.m_strFolder = CString::FromUTF8(m_folder.File("photos"));
        image.m_strFormat = "png";
        EXPECT_EQ(image.LoadFiled(rs, 0, 0), 0) << name;
        // A picture is put into the slot even though the load was refused. Without it SaveToDB
        // would have nothing to write and its refusal would not be tested.
        image.SetCurDrawField(0);
        image.LoadImageFile(CString::FromUTF8(Photo("edit.png", RGB(250, 250, 0))));
        EXPECT_EQ(image.SaveToDB(rs, &m_db, 0, nullptr), 0) << name;
    }
    EXPECT_EQ(ReadFileBytes(outside), before);
    // The copy of an original goes into a folder beside the photo. For ../outside that would be
    // directly in m_folder, so a refused save must not create it there.
    EXPECT_FALSE(PathExists(m_folder.File(UneditedFolderName)));
    // One message for each name, although both the load and the save are refused.
    EXPECT_EQ(m_prompts.Messages().size(), std::size(names));
}

// The record set is opened on the photo table itself, and the picture is marked as having its own
// table when it is saved.
TEST_F(PhotoDatabase, SeparatePhotoTableHoldsTheBytes) {
    {
        // The inner block releases this record set before the table is opened again for the test.
        auto rs = Open("Photos");
        rs->AddNew();
        rs->PutCollect("Picture", _variant_t(JpegBytes(16, 20, RGB(5, 5, 5))));
        rs->Update();
    }
    auto rs = Open("Photos");
    CDynamicImage image;
    Bind(image, rs, "Picture", PhotoStorageColumn);
    image.m_bOwnTable = 1;
    image.m_strOwnTable = "Photos";
    ASSERT_EQ(image.LoadFiled(rs, 0, 0), 1);
    // Cuts 16 by 20 down to 8 by 8, so the size after reloading tells whether the new bytes were
    // stored.
    image.m_arrImages[0]->m_image.ClipImage(CRect(0, 0, 8, 8));
    image.m_arrImages[0]->SetImageBitModified(1);
    ASSERT_EQ(image.SaveToDB(rs, &m_db, 0, nullptr), 1);
    rs->Update();
    rs->Close();
    rs = Open("Photos");
    CDynamicImage reloaded;
    Bind(reloaded, rs, "Picture", PhotoStorageColumn);
    ASSERT_EQ(reloaded.LoadFiled(rs, 0, 0), 1);
    EXPECT_EQ(reloaded.m_arrImages[0]->m_image.GetSize(), CSize(8, 8));
}

// The third argument of LoadFiled forces a fresh read. Without it a filled slot is kept, together
// with edits that have not been saved.
TEST_F(PhotoDatabase, ForcedLoadReadsAgainAndAnUnforcedOneDoesNot) {
    AddPerson("Photo", _variant_t(JpegBytes(10, 10, 0)));
    auto rs = Open("Persons");
    CDynamicImage image;
    Bind(image, rs, "Photo", PhotoStorageColumn);
    ASSERT_EQ(image.LoadFiled(rs, 0, 0), 1);
    CStaticImage* picture = image.m_arrImages[0];
    // A change in memory that the database does not know: 4 by 4 means the slot was kept, 10 by 10
    // that it was read again.
    picture->m_image.ClipImage(CRect(0, 0, 4, 4));
    ASSERT_EQ(image.LoadFiled(rs, 0, 0), 1);
    EXPECT_EQ(picture->m_image.GetSize(), CSize(4, 4)) << "cached";
    ASSERT_EQ(image.LoadFiled(rs, 0, 1), 1);
    // A forced load refills the existing object, so pointers to the picture held elsewhere stay
    // valid.
    EXPECT_EQ(image.m_arrImages[0], picture) << "the same picture";
    EXPECT_EQ(picture->m_image.GetSize(), CSize(10, 10));
}

// Works without a record set: folder, name and format alone give the path, and the picture is
// marked when that path differs from the one it had.
TEST_F(PhotoDatabase, FileNameValueMarksThePictureWhenItsPathChanges) {
    CDynamicImage image;
    image.m_strFieldName = "PhotoName";
    image.m_byStorage = PhotoStorageFileName;
    image.m_strFolder = "/photos";
    image.m_strFormat = "jpg";
    image.SetFiledValue(0, "a");
    CStaticImage* picture = image.m_arrImages[0];
    EXPECT_TRUE(picture->ImageBitModifed());
    EXPECT_EQ(picture->m_strSourcePath, "/photos/a.jpg");
    // The mark is cleared first, so it could only come back through the second call, which builds
    // the same path again.
    picture->SetImageBitModified(0);
    image.SetFiledValue(0, "a");
    EXPECT_FALSE(picture->ImageBitModifed()) << "same path";
}

}  // namespace
