#pragma once
// A card document bound to a table of a real database, with the record sources, inputs
// and record commands that card production builds for it, held without a view.

#include <initializer_list>
#include <memory>
#include <string>

#include "app/production/InputList.h"
#include "app/production/InputPane.h"
#include "app/production/RecordCommands.h"
#include "app/production/RecordSources.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "tests/app/DocumentFixture.h"

class CProductionTest : public CDocumentTest {
protected:
    void TearDown() override;

    // A SQLite file made by the statements, connected as the document's database.
    void MakeAndConnect(std::initializer_list<const char*> statements);
    void ConnectTo(const CString& connect);
    void Bind(const char* table);
    CDynamicText* AddText(const char* column, bool back = false);
    CDynamicImage* AddImage(const char* column, BYTE storage, const char* ownTable = nullptr,
                            bool back = false);
    // The sources and inputs built and every source opened, as production starts; the
    // input windows go into the pane when one is given.
    void Enter(IInputPane* pane = nullptr);
    CInputCtrl* Input(const char* column) const;
    SDataBase& Source(int i) const { return *m_sources->GetAt(i); }
    // Read on the document's connection.
    long Scalar(const char* sql) const;
    CString Text(const char* sql) const;
    void Run(const char* sql) const;
    bool Null(const char* sql) const;

    CTempFolder m_data;
    std::string m_file;
    CInputList m_inputs;
    std::unique_ptr<CRecordSources> m_sources;
    std::unique_ptr<CRecordCommands> m_commands;
};
