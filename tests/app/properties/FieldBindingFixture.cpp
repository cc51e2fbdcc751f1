/*
 * Prepares a document on a fresh database of the tested engine and gives the field binding pages
 * the context they work with. SetUp connects, creates the two tables in the engine's dialect and
 * opens the bound table. The tests make an object, hand it to a page, and then read the tables
 * back through a CTableInfo of their own, so that they see what the engine stored and not what the
 * page remembers. TearDown lets go of the connection before the database is dropped.
 */
#include "tests/app/properties/FieldBindingFixture.h"

#include "common/database/TableInfo.h"
#include "platform/data/Connection.h"

void CFieldBindingTest::SetUp() {
    CPageDocumentTest::SetUp();
    if (const std::string why = GetParam()->unavailable(); !why.empty())
        GTEST_SKIP() << why;
    m_database = GetParam()->create(m_folder);
    CDBInfo& db = m_doc->m_dbInfo;
    ASSERT_TRUE(db.ConnecDB(m_database.connect));
    const CDialect& d = Dialect();
    Run("CREATE TABLE " + d.TableName(U8("员工")) + " (" +
        d.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + ", " +
        d.ColumnDefinition("CardID", ColumnKind::Char, 20) + ", " +
        d.ColumnDefinition(U8("打印标识"), ColumnKind::Integer) + ", " +
        d.ColumnDefinition(U8("姓名"), ColumnKind::VarChar, 10) + ", " +
        d.ColumnDefinition(U8("照片"), ColumnKind::LongBinary) + ", " +
        d.ColumnDefinition(U8("部门"), ColumnKind::VarChar, 20) + ")");
    Run("CREATE TABLE " + d.TableName(U8("照片表")) + " (" +
        d.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + ", " +
        d.ColumnDefinition(U8("编号"), ColumnKind::VarChar, 20) + ", " +
        d.ColumnDefinition(U8("相片"), ColumnKind::LongBinary) + ")");
    // Both tables were created after the connection was made, so whatever was read while
    // connecting cannot include them.
    db.Refresh();
    // The name and the connection have to be in place before Open, which has no arguments to take
    // them from.
    m_doc->m_boundTable.m_strName = U8("员工");
    m_doc->m_boundTable.m_pConnection = db.GetConnectionPrt();
    ASSERT_TRUE(m_doc->m_boundTable.Open(TRUE));
}

void CFieldBindingTest::TearDown() {
    // The order matters: the recordset is closed first, then the table gives up its hold on the
    // connection, and then the connection itself is closed. Only after that can the database be
    // dropped.
    m_doc->m_boundTable.CloseRecordSet();
    m_doc->m_boundTable.m_pConnection.reset();
    m_doc->m_dbInfo.CloseDBConnection();
    CPageDocumentTest::TearDown();
    if (m_database.drop)
        m_database.drop();
}

void CFieldBindingTest::Run(const CString& sql) {
    m_doc->m_dbInfo.GetConnectionPrt()->Execute(sql, nullptr, adExecuteNoRecords);
}

std::vector<CString> CFieldBindingTest::Columns(const CString& table) {
    CTableInfo info;
    info.m_strName = table;
    info.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
    std::vector<CString> names;
    // A table that cannot be opened yields an empty list and no test failure, so callers must
    // compare with the columns they expect.
    if (!info.Open(TRUE))
        return names;
    for (int i = 0; i < info.GetFiledCount(); ++i)
        names.push_back(info.GetFiledName(i));
    return names;
}

int CFieldBindingTest::ColumnType(const CString& table, const CString& column) {
    CTableInfo info;
    info.m_strName = table;
    info.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
    // A table that cannot be opened and a column that is missing both give -1. Names are compared
    // exactly as the engine returns them.
    if (!info.Open(TRUE))
        return -1;
    for (int i = 0; i < info.GetFiledCount(); ++i) {
        if (info.GetFiledName(i) == column)
            return info.GetFiledType(i);
    }
    return -1;
}

CDynamicText* CFieldBindingTest::TextBoundTo(const CString& field) {
    auto* text = static_cast<CDynamicText*>(Add(CardObjectDynamicText));
    text->m_strFieldName = field;
    // Clearing the flag after the binding leaves it to the page under test to set it again, so a
    // test can tell a page's edit from this preparation.
    text->m_bModified = 0;
    return text;
}

CDynamicImage* CFieldBindingTest::ImageBoundTo(const CString& field) {
    auto* image = static_cast<CDynamicImage*>(Add(CardObjectDynamicImage));
    image->m_strFieldName = field;
    image->m_bModified = 0;
    return image;
}

void CFieldBindingTest::Hand(CTextFieldPro& page, CBaseObject* object) {
    CPropertyPageProtocol& p = page.Protocol();
    p.m_pBoundTable = &m_doc->m_boundTable;
    p.m_pDBInfo = &m_doc->m_dbInfo;
    p.m_pEditSink = &m_sink;
    // The object is set after the pointers, so that the page already has its table, database and
    // sink when it looks at the object.
    p.SetObject(object);
    page.RefreshFieldLists();
}

void CFieldBindingTest::Hand(CImageFieldBinding& page, CBaseObject* object) {
    CPropertyPageProtocol& p = page.Protocol();
    p.m_pBoundTable = &m_doc->m_boundTable;
    p.m_pDBInfo = &m_doc->m_dbInfo;
    p.m_pPhotoTable = &m_doc->m_photoTable;
    p.m_pEditSink = &m_sink;
    // The callback reaches the document through the fixture, so the page must not outlive the
    // test. It looks only at the table name; the image is ignored.
    page.m_ownPhotoTable = [this](CDynamicImage&, const CString& name) {
        return m_doc->OwnPhotoTable(name);
    };
    p.SetObject(object);
    page.LoadFromObject();
}

std::vector<CString> CFieldBindingTest::NewMessages() {
    const std::vector<CString> all = m_prompts.Messages();
    // The message list is taken as one that only grows. With 2 seen and 3 present the slice holds
    // the third; a list shorter than the mark would make the range invalid.
    std::vector<CString> fresh(all.begin() + static_cast<long>(m_nMessagesSeen), all.end());
    m_nMessagesSeen = all.size();
    return fresh;
}
