// The check before production on a real database: every bound object names a column of
// the table it reads.
#include "objects/DynamicBarCode.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "tests/app/DocumentFixture.h"
#include "tests/common/database/DatabaseFixture.h"

namespace {

using BoundObjectsCheckTest = CDocumentTest;

// Binds a text, a bar code and a picture, then changes just the picture's table and field to see
// which table the check looks in.
TEST_F(BoundObjectsCheckTest, ObjectsBoundToColumnsOfTheirTablesPassTheCheck) {
    CTempFolder data;
    const std::string path = data.File("cards.mdb");
    MakeDatabase(path, {"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 VARCHAR(20))",
                        "CREATE TABLE 照片表 (ID INTEGER PRIMARY KEY, 照片 BLOB)"});
    ASSERT_TRUE(m_doc->m_dbInfo.ConnecDB(JetString(path)));
    m_doc->m_boundTable.m_strName = U8("员工");
    m_doc->m_boundTable.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
    ASSERT_TRUE(m_doc->m_boundTable.Open(TRUE));
    // A second table on the same connection; the column 照片 exists here and not in 员工.
    CTableInfo photos;
    photos.m_strName = U8("照片表");
    photos.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
    ASSERT_TRUE(photos.Open(TRUE));

    static_cast<CDynamicText*>(Add(CardObjectDynamicText))->m_strFieldName = U8("姓名");
    static_cast<CDynamicBarCode*>(Add(CardObjectDynamicBarCode))->m_strFieldName = U8("姓名");
    auto* photo = static_cast<CDynamicImage*>(Add(CardObjectDynamicImage));
    photo->m_strFieldName = U8("照片");
    photo->m_pOwnTable = &photos;
    EXPECT_TRUE(m_doc->CheckDynamicImagesBound()) << "the picture's column is in its own table";
    // The document outlives the local photos table, so the pointer is cleared before the test
    // ends. It also sends the check back to the bound table, where 照片 is unknown.
    photo->m_pOwnTable = nullptr;
    EXPECT_FALSE(m_doc->CheckDynamicImagesBound()) << "without it the bound table must hold it";
    // 姓名 is a column of 员工, so the check passes again without an own table.
    photo->m_strFieldName = U8("姓名");
    EXPECT_TRUE(m_doc->CheckDynamicImagesBound());
}

}  // namespace
