/*
 * Gives each test a fresh database file with its tables and an empty photo folder. A test
 * typically writes a picture, adds a person that refers to it, opens the table and binds an image
 * to one of the columns before loading. The prompt service collects messages raised on the way.
 */
#pragma once
// A real SQLite database of persons with photo columns, a table of photos and a photo
// folder, for the tests of dynamic images.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/database/DBInfo.h"
#include "common/database/DbConnectManager.h"
#include "objects/DynamicImage.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/ObjectTestSupport.h"

class PhotoDatabase : public testing::Test {
protected:
    void SetUp() override {
        const CString path = CString::FromUTF8(m_folder.File("cards.mdb"));
        CreateEmptySqliteDatabase(path);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // connection.
        ASSERT_TRUE(m_db.ConnecDB(CDbConnectManager::ConnectStringFor(DbKindAccess, path)));
        m_db.GetConnectionPrt()->Execute(
            "CREATE TABLE Persons (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(40), "
            "Photo LONGBINARY, PhotoPath VARCHAR(255), PhotoName VARCHAR(40))",
            nullptr, adExecuteNoRecords);
        m_db.GetConnectionPrt()->Execute(
            "CREATE TABLE Photos (ID INTEGER PRIMARY KEY AUTOINCREMENT, Picture LONGBINARY)",
            nullptr, adExecuteNoRecords);
        std::filesystem::create_directories(m_folder.File("photos"));
    }

    // The default lock allows adding and editing rows; the caller owns the returned recordset.
    _RecordsetPtr Open(const char* table, LockTypeEnum lock = adLockOptimistic) {
        auto rs = std::make_shared<Recordset>();
        rs->Open(table, m_db.GetConnectionPrt(), adOpenKeyset, lock, adCmdTable);
        return rs;
    }

    // Adds a row to Persons with the given column values.
    void AddPerson(const char* column, const _variant_t& value) {
        // Uses a recordset of its own, so one the caller already holds keeps its position. A null
        // column adds a person with no photo value.
        auto rs = Open("Persons");
        rs->AddNew();
        rs->PutCollect("Name", "someone");
        if (column)
            rs->PutCollect(column, value);
        rs->Update();
    }

    // Takes the field type from the open recordset, so the binding matches the real column. It
    // loads nothing; LoadFiled is a separate step.
    void Bind(CDynamicImage& image, const _RecordsetPtr& rs, const char* column, BYTE storage) {
        image.m_strFieldName = column;
        image.m_nFieldType = rs->GetFields()->GetItem(column)->GetType();
        image.m_byStorage = storage;
        image.SetRect(CRect(0, 0, 300, 400), 0);
    }

    // Returns the full path of the file. The default 30 x 40 has the same 3:4 shape as the
    // rectangle set by Bind.
    std::string Photo(const char* name, COLORREF colour, int w = 30, int h = 40) {
        return WritePicture(m_folder, std::string("photos/") + name, colour, w, h);
    }

    // Declared first and so destroyed last: the folder outlasts the connection in m_db to the file
    // inside it.
    CTempFolder m_folder;
    CDBInfo m_db;
    CScriptedPromptService m_prompts;
};
