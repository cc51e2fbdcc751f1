#pragma once
// A card document connected to a fresh database of one engine, bound to the table "员工"
// (ID, CardID, 打印标识, 姓名, 照片 binary, 部门), with a photo table "照片表" beside it,
// and the field binding pages' logic handed the document's context as the task pane
// hands it.

#include <gtest/gtest.h>

#include <vector>

#include "app/properties/ImageFieldBinding.h"
#include "app/properties/TextFieldPro.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "tests/app/properties/PageTestSupport.h"
#include "tests/platform/data/DataBackends.h"

class CFieldBindingTest : public CPageDocumentTest,
                          public testing::WithParamInterface<const DataBackend*> {
protected:
    void SetUp() override;
    void TearDown() override;

    const CDialect& Dialect() const { return m_doc->m_dbInfo.GetConnectionPrt()->Dialect(); }
    bool IsPostgres() const { return GetParam()->name == "Postgres"; }
    void Run(const CString& sql);
    // The column names of a table as the engine reads them back, in table order.
    std::vector<CString> Columns(const CString& table);
    // The ADO type of a column; -1 when the table has none of that name.
    int ColumnType(const CString& table, const CString& column);

    // A dynamic text bound to the column, shown in the text page's logic.
    CDynamicText* TextBoundTo(const CString& field);
    CDynamicImage* ImageBoundTo(const CString& field);
    // The messages shown since the last call.
    std::vector<CString> NewMessages();
    void Hand(CTextFieldPro& page, CBaseObject* object);
    void Hand(CImageFieldBinding& page, CBaseObject* object);

    CTempFolder m_folder;
    ScratchDatabase m_database;
    CCountingSink m_sink;
    std::size_t m_nMessagesSeen = 0;
};
