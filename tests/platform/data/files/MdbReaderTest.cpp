/*
 * Reads sample Access databases and checks what the reader hands out as tables, columns and typed
 * cells. ReadMdbTableList is expected to give tables without rows, ReadMdbTables the rows as well.
 * The two Find helpers look up tables and columns by name, and the tests turn a found column into
 * an index to reach its cells. Input that is no database must give false and an error text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/data/files/MdbReader.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace filetable;

// VELLINO_FIXTURES_DIR has to be a string macro set by the build; the databases lie in its access
// folder.
std::string Fixture(const char* name) {
    return std::string(VELLINO_FIXTURES_DIR) + "/access/" + name;
}

// The result points into the caller's vector, so it holds only while that vector lives and is not
// resized. No match gives null, which callers must check before use.
const Table* Find(const std::vector<Table>& tables, const char* name) {
    auto it =
        std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.name == name; });
    return it == tables.end() ? nullptr : &*it;
}

const Column* FindColumn(const Table& t, const char* name) {
    auto it = std::find_if(t.columns.begin(), t.columns.end(),
                           [&](const Column& c) { return c.name == name; });
    return it == t.columns.end() ? nullptr : &*it;
}

TEST(MdbReader, ListsTheUserTablesOfEachFormat) {
    for (const char* file : {"nwind.mdb", "DateTestDatabase.mdb", "ASampleDatabase.accdb"}) {
        std::vector<Table> tables;
        CString error;
        ASSERT_TRUE(ReadMdbTableList(CString::FromUTF8(Fixture(file)), tables, error))
            << file << ": " << error;
        EXPECT_FALSE(tables.empty()) << file;
        for (const Table& t : tables) {
            EXPECT_FALSE(t.name.StartsWith("MSys")) << "system tables are not listed: " << t.name;
            // Listing leaves the rows out, so an empty rows vector here does not mean an empty
            // table.
            EXPECT_TRUE(t.rows.empty());
        }
    }
}

TEST(MdbReader, NorthwindTypesValuesAndPhotos) {
    std::vector<Table> tables;
    CString error;
    ASSERT_TRUE(ReadMdbTables(CString::FromUTF8(Fixture("nwind.mdb")), tables, error)) << error;
    const Table* employees = Find(tables, "Employees");
    ASSERT_NE(employees, nullptr);
    ASSERT_FALSE(employees->rows.empty());
    const Column* id = FindColumn(*employees, "EmployeeID");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->adoType, kAdInteger);
    EXPECT_TRUE(id->autoIncrement);
    const Column* last = FindColumn(*employees, "LastName");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->adoType, kAdVarWChar);
    EXPECT_EQ(last->definedSize, 20);
    EXPECT_EQ(FindColumn(*employees, "BirthDate")->adoType, kAdDate);
    EXPECT_EQ(FindColumn(*employees, "Notes")->adoType, kAdLongVarWChar);

    // Cells carry no column name; a row is indexed by column position. Subtracting the start of
    // the columns array from the found pointer gives that position, which works only for a
    // non-null pointer into this same vector.
    const std::size_t photo =
        static_cast<std::size_t>(FindColumn(*employees, "Photo") - employees->columns.data());
    EXPECT_EQ(employees->columns[photo].adoType, kAdLongVarBinary);
    const auto* bytes = std::get_if<Bytes>(&employees->rows[0][photo]);
    ASSERT_NE(bytes, nullptr);
    EXPECT_GT(bytes->size(), 1000u) << "the OLE photo is read whole";

    const std::size_t born =
        static_cast<std::size_t>(FindColumn(*employees, "BirthDate") - employees->columns.data());
    EXPECT_TRUE(std::holds_alternative<DateValue>(employees->rows[0][born]));
    // A row shorter than the column list would make lookups by column position run past its end.
    for (const auto& row : employees->rows)
        EXPECT_EQ(row.size(), employees->columns.size());
}

TEST(MdbReader, WhatIsNoAccessFileIsRefused) {
    CTempFolder folder;
    // The first file exists and has 8192 bytes but no header, the second does not exist; both must
    // end in the same kind of refusal.
    WriteFileBytes(folder.File("fake.mdb"), std::string(8192, '\0'));
    for (const std::string& path : {folder.File("fake.mdb"), folder.File("missing.mdb")}) {
        std::vector<Table> tables;
        CString error;
        EXPECT_FALSE(ReadMdbTables(CString::FromUTF8(path), tables, error)) << path;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
