// Picture paths that name a folder, from a document and from a record source: each is a
// picture that cannot be read, reported as such, never a crash.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/database/DbConnectManager.h"
#include "objects/DynamicImage.h"
#include "objects/StaticImage.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

TEST(PictureFolderPath, StaticPictureWhoseFileIsTheRootFolderIsReported) {
    // Fault guarded: the length of a folder read as about 2^63 and its allocation killed
    // the program.
    CSideFile file;
    // A real picture is loaded first so that the save writes a picture stream; the path is
    // switched to the folder only afterwards.
    CStaticImage image;
    ASSERT_TRUE(image.LoadImageA(
        CString::FromUTF8(WritePicture(file.Folder(), "photo.png", RGB(1, 2, 200)))));
    image.m_strFilePath = "/";
    image.m_bImageModified = 0;  // no unedited copy beside "/"
    int counter = 0;
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    // With the embedded picture gone, loading is left with the saved path "/", which is the case
    // under test.
    ASSERT_EQ(file.Side()->DestroyElement(image.m_strImageStream), StgResult::Ok);
    // Created after the save, so the single message counted below comes from loading.
    CScriptedPromptService prompts;
    CStaticImage back;
    // The object itself still loads and returns 1; just its picture stays unloaded.
    EXPECT_EQ(back.LoadFromDoc(file.Reopen(), "0", 1.0f), 1);
    EXPECT_FALSE(back.m_image.m_bLoaded);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], U8("无效的文件类型"));
}

// Runs each way a photo column can lead to a folder through LoadFiled, against a real table.
TEST(PictureFolderPath, PhotoColumnsNamingAFolderAreUnreadablePhotos) {
    CTempFolder folder;
    const CString database = CString::FromUTF8(folder.File("cards.mdb"));
    CreateEmptySqliteDatabase(database);
    CDBInfo db;
    ASSERT_TRUE(db.ConnecDB(CDbConnectManager::ConnectStringFor(DbKindAccess, database)));
    db.GetConnectionPrt()->Execute("CREATE TABLE Persons (ID INTEGER PRIMARY KEY, Photo TEXT)",
                                   nullptr, adExecuteNoRecords);
    std::filesystem::create_directories(folder.File("photos/sub"));
    // A folder that carries a picture's extension, so the name alone cannot give it away.
    std::filesystem::create_directories(folder.File("photos/dir.jpg"));
    struct Case {
        const char* what;
        BYTE storage;
        CString value;
    };
    // For a stored file name the path is put together from m_strFolder, the value and m_strFormat,
    // so "dir" leads to the folder photos/dir.jpg. In the last case the explicit length 4 keeps
    // the NUL in the value; a C file call stops reading there and sees photos/sub, not a name
    // ending in .jpg.
    const Case cases[] = {
        {"full path of a folder", PhotoStorageFullPath, CString::FromUTF8(folder.File("photos"))},
        {"file name of a folder", PhotoStorageFileName, CString("dir")},
        {"file name ending in a NUL", PhotoStorageFileName, CString("sub\0", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the table leaves one row per case, so MoveFirst lands on the value just added.
        db.GetConnectionPrt()->Execute("DELETE FROM Persons", nullptr, adExecuteNoRecords);
        auto rs = std::make_shared<Recordset>();
        rs->Open("Persons", db.GetConnectionPrt(), adOpenKeyset, adLockOptimistic, adCmdTable);
        rs->AddNew();
        rs->PutCollect("Photo", _variant_t(c.value));
        rs->Update();
        CDynamicImage image;
        image.m_strFieldName = "Photo";
        image.m_nFieldType = rs->GetFields()->GetItem("Photo")->GetType();
        image.m_byStorage = c.storage;
        image.m_strFolder = CString::FromUTF8(folder.File("photos"));
        image.m_strFormat = "jpg";
        image.SetRect(CRect(0, 0, 300, 400), 0);
        rs->MoveFirst();
        // A photo that cannot be read makes LoadFiled return 0, yet an image object is still
        // stored for the record, with nothing loaded in it.
        EXPECT_EQ(image.LoadFiled(rs, 0, 0), 0);
        // Has to be fatal, because the next line dereferences the pointer.
        ASSERT_NE(image.m_arrImages[0], nullptr);
        EXPECT_FALSE(image.m_arrImages[0]->m_image.m_bLoaded);
        rs->Close();
    }
}

}  // namespace
