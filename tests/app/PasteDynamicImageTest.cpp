// A pasted dynamic image is its source's equal, with the photo table of the document it
// is pasted into.

#include <memory>
#include <string>

#include "common/database/DbConnectManager.h"
#include "objects/DynamicImage.h"
#include "platform/data/Connection.h"
#include "platform/data/SqliteEngine.h"
#include "tests/app/DocumentFixture.h"

namespace {

// A document connected to a new database with the photo table "photos".
void ConnectToPhotoDatabase(CVellinoDoc& doc, const std::string& database) {
    CreateEmptySqliteDatabase(CString::FromUTF8(database));
    // The table is made over a connection of its own, closed before the document connects, so the
    // document opens a database that already holds photos.
    auto connection = std::make_shared<Connection>();
    doc.m_strConnect = CDbConnectManager::ConnectStringFor(DbKindAccess, database);
    connection->Open(doc.m_strConnect);
    connection->Execute("CREATE TABLE photos (ID INTEGER PRIMARY KEY, Photo BLOB)", nullptr,
                        adExecuteNoRecords);
    connection->Close();
    ASSERT_TRUE(doc.m_dbInfo.ConnecDB(doc.m_strConnect));
}

// Serialises the image through its own WriteRecord, so two images can be compared byte for byte in
// everything the record holds.
std::vector<BYTE> Record(const CDynamicImage& image) {
    CRecordWriter out;
    image.WriteRecord(out);
    return out.Bytes();
}

class PasteDynamicImageTest : public CDocumentTest {
protected:
    CTempFolder m_files;
};

TEST_F(PasteDynamicImageTest, PasteKeepsEverySettingAndFindsItsTableInTheTarget) {
    // A paste lost the storage mode, folder, format, separate table, rotation and
    // anti-forgery settings, unlike every other kind of object.
    ConnectToPhotoDatabase(*m_doc, m_files.File("source.db"));
    auto* source = static_cast<CDynamicImage*>(Add(CardObjectDynamicImage));
    source->m_strFieldName = "Photo";
    source->m_byStorage = PhotoStorageFileName;
    source->m_strFolder = "/photos";
    source->m_strFormat = "jpg";
    source->m_bOwnTable = 1;
    source->m_strOwnTable = "photos";
    source->m_nAngle = 90;
    source->m_byAntiFake = AntiFakeSine;
    source->m_crAntiFake = RGB(1, 2, 3);
    source->m_bAntiFakeAlternate = 1;
    // Runs after the own-table settings above are filled in; the source needs an open table for
    // the pointer comparison at the end to mean anything.
    m_doc->OpenOwnPhotoTables();
    ASSERT_NE(source->m_pOwnTable, nullptr);
    Select({source});
    ASSERT_TRUE(Store().CopySelection());

    CVellinoDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    // The same table name in a second database: only the connection tells the target's table from
    // the source's.
    ConnectToPhotoDatabase(target, m_files.File("target.db"));
    Store().PasteCopied(&target);
    ASSERT_EQ(target.GetFrontObjects()->GetSize(), kFixedItemCount + 1);
    auto* pasted = static_cast<CDynamicImage*>(CCardObjectStore::At(*target.GetFrontObjects(), 3));
    // The static_cast checks nothing, so the type is asserted before the image's own members are
    // used.
    ASSERT_EQ(pasted->m_byType, CardObjectDynamicImage);
    const CRect placed = pasted->GetRect();
    // The pasted image borrows the source's rectangle during the comparison, so a different
    // position on the card does not count as a difference; its own is put back afterwards.
    pasted->m_rect = source->GetRect();
    EXPECT_EQ(Record(*pasted), Record(*source));
    pasted->m_rect = placed;
    ASSERT_NE(pasted->m_pOwnTable, nullptr);
    EXPECT_NE(pasted->m_pOwnTable, source->m_pOwnTable);
    EXPECT_EQ(pasted->m_pOwnTable->m_strName, "photos");
    EXPECT_EQ(pasted->m_pOwnTable->m_pConnection, target.m_dbInfo.GetConnectionPrt());
    EXPECT_TRUE(pasted->m_pOwnTable->IsFieldExits("Photo"));
    // Both connections close while m_files, a fixture member that outlives the test body, still
    // holds the database files.
    target.m_dbInfo.CloseDBConnection();
    m_doc->m_dbInfo.CloseDBConnection();
}

}  // namespace
