/*
 * Sets up what the production tests share: a database file, a document connected to it, card
 * objects that show its columns, and the sources, inputs and commands that work on them. A test
 * connects first, then binds a table on that connection, adds its objects and calls Enter, which
 * builds everything from the document as it then stands. The SQL helpers run on the document's own
 * connection, so a test can compare what a command wrote with what the inputs show.
 */
#include "tests/app/production/ProductionFixture.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "tests/common/database/DatabaseFixture.h"

void CProductionTest::TearDown() {
    // Null when the test never called Enter. The commands hold the sources they were built with,
    // so they go first, and both go before the base class takes the document down.
    if (m_sources)
        m_sources->CloseAllRecordsets();
    m_commands.reset();
    m_sources.reset();
    m_inputs.RemoveAll();
    CDocumentTest::TearDown();
}

void CProductionTest::MakeAndConnect(std::initializer_list<const char*> statements) {
    m_file = m_data.File("cards.mdb");
    MakeDatabase(m_file, statements);
    ConnectTo(JetString(m_file));
}

void CProductionTest::ConnectTo(const CString& connect) {
    ASSERT_TRUE(m_doc->m_dbInfo.ConnecDB(connect));
    m_doc->m_strConnect = connect;
}

void CProductionTest::Bind(const char* table) {
    m_doc->m_boundTable.m_strName = U8(table);
    m_doc->m_boundTable.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
    ASSERT_TRUE(m_doc->m_boundTable.Open(TRUE));
}

CDynamicText* CProductionTest::AddText(const char* column, bool back) {
    CPtrArray* shown = Store().m_pCurrent;
    // The back is made current only while the object is added, so the test goes on with the side
    // it had.
    if (back)
        Store().m_pCurrent = &Store().m_back;
    auto* text = static_cast<CDynamicText*>(Add(CardObjectDynamicText));
    Store().m_pCurrent = shown;
    text->m_strFieldName = U8(column);
    return text;
}

CDynamicImage* CProductionTest::AddImage(const char* column, BYTE storage, const char* ownTable,
                                         bool back) {
    CPtrArray* shown = Store().m_pCurrent;
    if (back)
        Store().m_pCurrent = &Store().m_back;
    auto* image = static_cast<CDynamicImage*>(Add(CardObjectDynamicImage));
    Store().m_pCurrent = shown;
    image->m_strFieldName = U8(column);
    image->m_byStorage = storage;
    image->m_strFolder = m_data.PathString();
    if (ownTable) {
        image->m_bOwnTable = 1;
        image->m_strOwnTable = U8(ownTable);
    }
    return image;
}

void CProductionTest::Enter(IInputPane* pane) {
    // A test may call Enter repeatedly; the earlier set is dropped in the same order as in
    // TearDown.
    if (m_sources)
        m_sources->CloseAllRecordsets();
    m_commands.reset();
    m_sources.reset();
    m_inputs.RemoveAll();
    m_sources = std::make_unique<CRecordSources>(*m_doc, m_inputs);
    m_commands = std::make_unique<CRecordCommands>(*m_doc, *m_sources, m_inputs);
    m_sources->BuildSources();
    m_commands->BuildBoundFieldInputs(pane);
    m_commands->BuildFieldInputs(pane);
    m_sources->OpenDataSources();
}

CInputCtrl* CProductionTest::Input(const char* column) const {
    // The first match wins: a column with both a bound and a plain input gives the bound one,
    // since Enter builds those first.
    for (int i = 0; i < m_inputs.GetSize(); ++i) {
        if (m_inputs.GetColumn(i) == U8(column))
            return m_inputs.GetAt(i);
    }
    return nullptr;
}

long CProductionTest::Scalar(const char* sql) const {
    auto rs = m_doc->m_dbInfo.GetConnectionPrt()->Execute(U8(sql));
    return rs->GetCollect(_variant_t(0)).ToLong();
}

CString CProductionTest::Text(const char* sql) const {
    auto rs = m_doc->m_dbInfo.GetConnectionPrt()->Execute(U8(sql));
    const _variant_t value = rs->GetCollect(_variant_t(0));
    // NULL and an empty text both come back empty here; Null tells them apart.
    return value.IsNull() ? CString() : value.ToString();
}

bool CProductionTest::Null(const char* sql) const {
    auto rs = m_doc->m_dbInfo.GetConnectionPrt()->Execute(U8(sql));
    return rs->GetCollect(_variant_t(0)).IsNull();
}

void CProductionTest::Run(const char* sql) const {
    m_doc->m_dbInfo.GetConnectionPrt()->Execute(U8(sql), nullptr, adExecuteNoRecords);
}
