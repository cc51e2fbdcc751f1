// What an undo or a redo gives back besides the objects' records: the background picture,
// the photo tables of the dynamic images and the view the objects are placed in.
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/workspace/designview/VellinoView.h"
#include "objects/BackGround.h"
#include "objects/DynamicImage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/common/database/DatabaseFixture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

constexpr COLORREF kPictureColour = RGB(200, 30, 30);

class UndoRestoreTest : public CDocumentTest {
protected:
    // Looked up afresh on each call, since an undo or redo may replace the object. The unchecked
    // cast relies on the background being entry 0 of the front list.
    CBackGround& Background(CVellinoDoc& doc) {
        return *static_cast<CBackGround*>(CCardObjectStore::At(*doc.GetFrontObjects(), 0));
    }
    // The ASSERT guards the dereferences after it, but it ends just this helper: the calling test
    // goes on after a failure.
    void ExpectPicture(CBackGround& background, const char* when) {
        EXPECT_EQ(background.m_byBkMode, 0) << when;
        ASSERT_TRUE(background.m_pImage && background.m_pImage->m_bLoaded) << when;
        EXPECT_EQ(background.m_pImage->GetSize(), CSize(40, 20)) << when;
        EXPECT_EQ(background.m_pImage->m_hBitmap->GetPixel(5, 5), kPictureColour) << when;
    }
    void Snapshot() { ASSERT_TRUE(m_doc->m_undo.SaveState()); }
};

// Both snapshots hold the picture, so the undo takes away the rectangle, the redo returns it, and
// the picture must survive both.
TEST_F(UndoRestoreTest, BackgroundPictureWhoseFileWasDeletedComesBackAndIsSaved) {
    CTempFolder files;
    const std::string source = WritePicture(files, "back.png", kPictureColour, 40, 20);
    m_prompts.AnswerFile(CString::FromUTF8(source));
    ASSERT_EQ(Background(*m_doc).OnOpenFile(), 1);
    Snapshot();
    Add(CardObjectRectangle);
    Snapshot();
    // Deleted once both snapshots are taken and before the first restore, so a restore that had to
    // read the source path again would fail here.
    std::filesystem::remove(source);

    ASSERT_TRUE(m_doc->m_undo.Undo());
    ExpectPicture(Background(*m_doc), "after the undo");
    ASSERT_TRUE(m_doc->m_undo.Redo());
    ExpectPicture(Background(*m_doc), "after the redo");
    EXPECT_TRUE(m_prompts.Messages().empty());

    const CString path = CString::FromUTF8(files.File("card.qelmap"));
    ASSERT_TRUE(m_doc->SaveDocumentFile(path));
    Add(CardObjectEllipse);
    ASSERT_TRUE(m_doc->SaveDocumentFile(path)) << "and every later save";
    EXPECT_TRUE(m_prompts.Messages().empty());
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(path));
    ExpectPicture(Background(reopened), "in the saved file");
}

TEST_F(UndoRestoreTest, OwnPhotoTablesAreNotOpenedAgainAndAgain) {
    CTempFolder files;
    const std::string database = files.File("persons.db");
    MakeDatabase(database, {"CREATE TABLE staff (ID INTEGER PRIMARY KEY, Name VARCHAR(20))"});
    m_doc->m_strConnect = JetString(database);
    ASSERT_TRUE(m_doc->m_dbInfo.ConnecDB(m_doc->m_strConnect));
    // The flag and the table name are set before OpenOwnPhotoTables, which takes no argument and
    // has to find them on the image.
    auto addImage = [this] {
        auto* image = static_cast<CDynamicImage*>(Add(CardObjectDynamicImage));
        image->m_bOwnTable = 1;
        image->m_strOwnTable = "staff";
        m_doc->OpenOwnPhotoTables();
        return image;
    };
    addImage();
    Snapshot();
    // A deleted image keeps its table; it touches the table when it is freed.
    CDynamicImage* deleted = addImage();
    deleted->m_strFileName = "1001.jpg";
    Store().SelectOnly(deleted);
    Store().DeleteSelection();
    Snapshot();
    Add(CardObjectRectangle);
    Snapshot();
    // OpenOwnPhotoTables ran once per added image. Had the second call opened the first image's
    // table again, there would be three.
    ASSERT_EQ(m_doc->m_ownPhotoTables.size(), 2u);

    // Each pair restores twice, so ten pairs make 20 restores. One table left behind by each would
    // turn the 2 into 22.
    for (int pair = 0; pair < 10; ++pair) {
        ASSERT_TRUE(m_doc->m_undo.Undo());
        ASSERT_TRUE(m_doc->m_undo.Redo());
    }
    EXPECT_EQ(m_doc->m_ownPhotoTables.size(), 2u) << "one for the shown image, one for the deleted";
    // Entry 3 is the image from the first addImage call, the first after the fixed items. It is
    // read from the list because the restores may have replaced the object that call returned.
    auto* shown = static_cast<CDynamicImage*>(CCardObjectStore::At(*m_doc->GetFrontObjects(), 3));
    ASSERT_NE(shown->m_pOwnTable, nullptr);
    EXPECT_TRUE(shown->m_pOwnTable->IsFieldExits("Name")) << "open on the document's connection";
    // The image holds a plain pointer, so its table must still be one that the document owns.
    EXPECT_TRUE(std::any_of(m_doc->m_ownPhotoTables.begin(), m_doc->m_ownPhotoTables.end(),
                            [&](const auto& table) { return table.get() == shown->m_pOwnTable; }));
    shown->m_strFileName = "1002.jpg";  // touches its table when the document goes
    m_doc->m_dbInfo.CloseDBConnection();
}

TEST_F(UndoRestoreTest, RestoredObjectsArePlacedInTheDesignView) {
    CVellinoView view;
    m_doc->m_pDesignView = &view;
    const IObjectView* const expected = &view;
    Add(CardObjectStaticText);
    Store().m_pCurrent = m_doc->GetBackObjects();
    m_doc->m_bFrontSide = 0;
    Add(CardObjectStaticImage);
    Snapshot();
    Add(CardObjectRectangle);
    Snapshot();

    // Undo has to run first: after the last snapshot there is nothing to redo.
    for (const bool undo : {true, false}) {
        ASSERT_TRUE(undo ? m_doc->m_undo.Undo() : m_doc->m_undo.Redo());
        for (CPtrArray* side : {m_doc->GetFrontObjects(), m_doc->GetBackObjects()})
            for (int i = kFixedItemCount; i < side->GetSize(); ++i)
                EXPECT_EQ(CCardObjectStore::At(*side, i)->m_pParent, expected)
                    << (undo ? "undo, " : "redo, ") << "object " << i;
        EXPECT_EQ(Background(*m_doc).m_pParent, expected);
    }
    // The view is a local and dies before the fixture's document, which would be left with a
    // dangling pointer.
    m_doc->m_pDesignView = nullptr;
}

}  // namespace
