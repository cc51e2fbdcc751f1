/*
 * Runs the undo history of a document through inserts, moves, deletes, saves and picture edits,
 * and compares the objects after each step back or forth. A change becomes a step when SaveState
 * is called after it, so the tests edit first and save the state second. Undo and Redo then
 * restore whole states, objects and sides included. Several tests keep two documents open to show
 * that their histories do not mix.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "objects/StaticImage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

class UndoHistoryTest : public CDocumentTest {
protected:
    // Lists the rectangles of the front, then those of the back. The loop begins at
    // kFixedItemCount to pass over the background and rulers, so an empty card gives an empty
    // list.
    std::vector<CRect> Rects(CVellinoDoc& doc) {
        std::vector<CRect> out;
        for (CPtrArray* side : {doc.GetFrontObjects(), doc.GetBackObjects()})
            for (int i = kFixedItemCount; i < side->GetSize(); ++i)
                out.push_back(CCardObjectStore::At(*side, i)->GetRect());
        return out;
    }
    // Makes one undo step: an object is created, placed, and the state recorded. The returned
    // pointer is good for further edits, but after an undo or redo the object should be fetched
    // from the document again.
    CBaseObject* Edit(CVellinoDoc& doc, BYTE type, CRect rect) {
        CBaseObject* object = doc.CreateCardObject(type, nullptr, nullptr);
        object->SetRect(rect, 1);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(doc.m_undo.SaveState());
        return object;
    }
};

TEST_F(UndoHistoryTest, NewDocumentHasNothingToUndo) {
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    EXPECT_FALSE(m_doc->m_undo.CanRedo());
}

TEST_F(UndoHistoryTest, InsertsMovesAndDeletesGoBackAndForth) {
    const CRect a(10, 10, 60, 60), b(100, 100, 180, 150), moved(300, 200, 380, 250);
    Edit(*m_doc, CardObjectRectangle, a);
    CBaseObject* second = Edit(*m_doc, CardObjectEllipse, b);
    // Moving the object records nothing by itself; the SaveState that follows turns the move into
    // a step of its own.
    second->SetRect(moved, 1);
    ASSERT_TRUE(m_doc->m_undo.SaveState());
    // Index 3 is the first object after the three fixed items, here the rectangle a.
    Store().SelectOnly(CCardObjectStore::At(*m_doc->GetFrontObjects(), 3));
    Store().DeleteSelection();
    ASSERT_TRUE(m_doc->m_undo.SaveState());
    EXPECT_EQ(Rects(*m_doc), (std::vector<CRect>{moved}));

    // The states recorded were empty, {a}, {a, b}, {a, moved} and {moved}. Four undos from the
    // last one pass through the others in reverse and end at the empty card.
    const std::vector<std::vector<CRect>> back = {{a, moved}, {a, b}, {a}, {}};
    for (const auto& expected : back) {
        ASSERT_TRUE(m_doc->m_undo.Undo());
        EXPECT_EQ(Rects(*m_doc), expected);
    }
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    ASSERT_TRUE(m_doc->m_undo.Redo());
    EXPECT_EQ(Rects(*m_doc), (std::vector<CRect>{a}));
    EXPECT_EQ(m_doc->GetSelection()->GetSize(), 1) << "the restored object is selected";

    // A new edit after an undo makes redo impossible.
    Edit(*m_doc, CardObjectTriangle, b);
    // The new edit follows {a}, so the old steps after {a} are dropped. The next undo returns to
    // {a} again.
    EXPECT_FALSE(m_doc->m_undo.CanRedo());
    ASSERT_TRUE(m_doc->m_undo.Undo());
    EXPECT_EQ(Rects(*m_doc), (std::vector<CRect>{a}));
}

TEST_F(UndoHistoryTest, TwoDocumentsKeepTheirOwnSnapshots) {
    CVellinoDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    Edit(*m_doc, CardObjectRectangle, CRect(1, 1, 50, 50));
    Edit(other, CardObjectEllipse, CRect(5, 5, 90, 90));
    Edit(other, CardObjectEllipse, CRect(7, 7, 70, 70));
    // The edits of the two documents are interleaved, so a snapshot number or file shared between
    // them would bring back the wrong rectangle below.
    Edit(*m_doc, CardObjectRectangle, CRect(2, 2, 40, 40));
    ASSERT_TRUE(m_doc->m_undo.Undo());
    ASSERT_TRUE(other.m_undo.Undo());
    EXPECT_EQ(Rects(*m_doc), (std::vector<CRect>{CRect(1, 1, 50, 50)}));
    EXPECT_EQ(Rects(other), (std::vector<CRect>{CRect(5, 5, 90, 90)}));
    // Both histories have a snapshot 0, so the paths have to differ for the files not to overwrite
    // each other.
    EXPECT_NE(m_doc->m_undo.SnapshotPath(0), other.m_undo.SnapshotPath(0));
}

TEST_F(UndoHistoryTest, BackSideSnapshotRestoresWithTheBackCurrent) {
    // The store's current list and the document's side flag are set together, since new objects
    // have to land on the back and be marked as belonging to it.
    Store().m_pCurrent = m_doc->GetBackObjects();
    m_doc->m_bFrontSide = 0;
    Edit(*m_doc, CardObjectStaticText, CRect(10, 10, 200, 60));
    Edit(*m_doc, CardObjectRectangle, CRect(20, 20, 60, 60));
    ASSERT_TRUE(m_doc->m_undo.Undo());
    EXPECT_EQ(m_doc->GetCurrentSideObjects(), m_doc->GetBackObjects());
    // Four entries are the three fixed items and the text; the rectangle added last has been
    // undone.
    EXPECT_EQ(m_doc->GetBackObjects()->GetSize(), 4);
    EXPECT_EQ(CCardObjectStore::At(*m_doc->GetBackObjects(), 3)->m_bFrontSide, 0);
    EXPECT_EQ(m_doc->GetFrontObjects()->GetSize(), 3);
}

TEST_F(UndoHistoryTest, SavedStreamNamesSurviveARestore) {
    Edit(*m_doc, CardObjectRectangle, CRect(10, 10, 60, 60));
    Edit(*m_doc, CardObjectEllipse, CRect(70, 10, 120, 60));
    CTempFolder files;
    const CString path = CString::FromUTF8(files.File("card.qelmap"));
    ASSERT_TRUE(m_doc->SaveDocumentFile(path));
    EXPECT_FALSE(m_doc->m_undo.CanUndo()) << "a save starts the history afresh";
    Edit(*m_doc, CardObjectTriangle, CRect(200, 10, 260, 60));
    // The save cleared the older steps, so this undo can go back no further than the saved state:
    // three fixed items and two objects, 5 in all.
    ASSERT_TRUE(m_doc->m_undo.Undo());
    const CPtrArray& front = *m_doc->GetFrontObjects();
    ASSERT_EQ(front.GetSize(), 5);
    // The save gave the two objects the names "0" and "1". The snapshot has to carry them, because
    // the next save writes the restored objects to the same file.
    EXPECT_EQ(CCardObjectStore::At(front, 3)->m_strStreamName, "0");
    EXPECT_EQ(CCardObjectStore::At(front, 4)->m_strStreamName, "1");
    ASSERT_TRUE(m_doc->SaveDocumentFile(path));
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(path));
    EXPECT_EQ(Rects(reopened), Rects(*m_doc));
}

TEST_F(UndoHistoryTest, PictureEditsOfAPictureOnlyTheDocumentHolds) {
    CTempFolder files;
    const std::string source = WritePicture(files, "logo.png", RGB(20, 140, 60), 60, 30);
    // This records the picture object before an image is loaded. The loaded image and its
    // rectangle first enter a state with the next Edit, and the save then starts the history
    // afresh.
    auto* image = static_cast<CStaticImage*>(Edit(*m_doc, CardObjectStaticImage, CRect()));
    const CString sourcePath = CString::FromUTF8(source);
    ASSERT_TRUE(image->OnLoadFile(0, &sourcePath));
    image->SetRect(CRect(10, 10, 310, 160), 0);
    Edit(*m_doc, CardObjectRectangle, CRect(400, 10, 450, 60));
    const CString path = CString::FromUTF8(files.File("card.qelmap"));
    ASSERT_TRUE(m_doc->SaveDocumentFile(path));
    std::filesystem::remove(source);
    // Takes away the folder beside the source as well, so no copy on disk can supply the picture.
    // A folder that does not exist is not an error for remove_all.
    std::filesystem::remove_all(files.File("原始图"));

    // Opened again, the picture exists only in the document; a second document is open too.
    CVellinoDoc doc, other;
    ASSERT_TRUE(doc.ReadDocumentFile(path));
    ASSERT_TRUE(other.OnNewDocument());
    // Looks the picture up again on each call, because undo and redo may put another object in its
    // place and a stored pointer would then be stale.
    auto picture = [&doc] {
        return static_cast<CStaticImage*>(CCardObjectStore::At(*doc.GetFrontObjects(), 3));
    };
    // A quarter turn swaps the sides of the image, from 60 by 30 to 30 by 60, so its size shows
    // which state is current.
    picture()->Rotate(90);
    ASSERT_TRUE(doc.m_undo.SaveState());
    // Falls between two recorded steps of doc, so that a mix-up of the two histories would show.
    Edit(other, CardObjectEllipse, CRect(5, 5, 90, 90));
    // The picture is at index 3 and the rectangle at 4, so deleting the rectangle leaves the
    // picture where the lookup expects it.
    doc.m_objects.SelectOnly(CCardObjectStore::At(*doc.GetFrontObjects(), 4));
    doc.m_objects.DeleteSelection();
    ASSERT_TRUE(doc.m_undo.SaveState());

    ASSERT_TRUE(doc.m_undo.Undo());  // the rectangle is back
    EXPECT_EQ(doc.GetFrontObjects()->GetSize(), 5);
    EXPECT_EQ(picture()->m_image.GetSize(), CSize(30, 60)) << "turned";
    ASSERT_TRUE(doc.m_undo.Undo());  // the turn is gone
    EXPECT_EQ(picture()->m_image.GetSize(), CSize(60, 30));
    // One redo brings back the turn but not yet the deletion of the rectangle, so the save below
    // writes both objects.
    ASSERT_TRUE(doc.m_undo.Redo());
    EXPECT_EQ(picture()->m_image.GetSize(), CSize(30, 60));
    EXPECT_EQ(Rects(other), (std::vector<CRect>{CRect(5, 5, 90, 90)}));

    // What the history restored reaches the file, under the document's own stream names.
    ASSERT_TRUE(doc.SaveDocumentFile(path));
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(path));
    ASSERT_EQ(reopened.GetFrontObjects()->GetSize(), 5);
    auto* back = static_cast<CStaticImage*>(CCardObjectStore::At(*reopened.GetFrontObjects(), 3));
    EXPECT_EQ(back->m_image.GetSize(), CSize(30, 60));
    EXPECT_EQ(back->m_strStreamName, "0");
    // The point 15, 30 is the middle of the 30 by 60 image, away from the edges. Lossy coding
    // shifts colours a little, so each channel may differ from the painted 20, 140, 60 by up to 6.
    const COLORREF pixel = back->m_image.m_hBitmap->GetPixel(15, 30);  // through JPEG
    EXPECT_NEAR(GetRValue(pixel), 20, 6);
    EXPECT_NEAR(GetGValue(pixel), 140, 6);
    EXPECT_NEAR(GetBValue(pixel), 60, 6);
}

}  // namespace
