/*
 * Builds the benchmark table once and reuses it as long as its row count is right.
 * EnsurePersonsDatabase counts the rows through a read-only connection, and on any mismatch
 * deletes the file and writes it again in one transaction. Failures while counting only lead to a
 * rebuild, while failures during the writing that go through CheckSqlite end the process. The data
 * comes from a fixed seed and the row index, so a rebuilt table holds the same values.
 */
#include "bench/data/PersonsDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/data/SqliteEngine.h"

namespace {

constexpr int kPhotoBytes = 20 * 1024;

// Returns -1 when the file, the table or the count cannot be read. That never equals kPersonsRows,
// so the caller rebuilds.
int StoredRows(const std::string& path) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Persons", -1, &stmt, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        // Finalizing a null statement does nothing, so this also serves a failed prepare.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

}  // namespace

std::string PersonsDatabasePath() {
    return std::string(VELLINO_BENCH_DIR) + "/persons-100k.db";
}

void CheckSqlite(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

void EnsurePersonsDatabase() {
    const std::string path = PersonsDatabasePath();
    if (StoredRows(path) == kPersonsRows)
        return;
    std::remove(path.c_str());
    CreateEmptySqliteDatabase(CString::FromUTF8(path));
    sqlite3* db = nullptr;
    CheckSqlite(sqlite3_open(path.c_str(), &db), db);
    // Without journal and syncs the bulk write is faster. The closing BEGIN opens the single
    // transaction that holds all the inserts until COMMIT.
    CheckSqlite(
        sqlite3_exec(db,
                     "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE Persons (ID "
                     "INTEGER PRIMARY KEY "
                     "AUTOINCREMENT, Name VARCHAR(40), Code CHAR(18), Age INTEGER, Height REAL, "
                     "Weight FLOAT, "
                     "Born DATETIME, City VARCHAR(60), Phone VARCHAR(20), Photo BLOB); BEGIN",
                     nullptr, nullptr, nullptr),
        db);
    sqlite3_stmt* insert = nullptr;
    CheckSqlite(
        sqlite3_prepare_v2(db, "INSERT INTO Persons VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1,
                           &insert, nullptr),
        db);
    std::mt19937 random(7);
    std::string photo(kPhotoBytes, '\0');
    for (int i = 0; i < kPersonsRows; ++i) {
        for (auto& c : photo)
            c = static_cast<char>(random());
        const std::string name = "Person " + std::to_string(i);
        // Adding 10000000 keeps the middle part at eight digits: row 42 gives 10000042.
        const std::string code = "11010519" + std::to_string(10000000 + i) + "X";
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, 18 + i % 60);
        sqlite3_bind_double(insert, 4, 150 + i % 50);
        sqlite3_bind_double(insert, 5, 45.5 + i % 40);
        sqlite3_bind_text(insert, 6, "1990-05-17 08:30:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 7, "Beijing Haidian District", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 8, "13800138000", -1, SQLITE_STATIC);
        // SQLITE_STATIC avoids copying 20 KB per row. It requires that the buffer stays unchanged
        // until the step below has run.
        sqlite3_bind_blob(insert, 9, photo.data(), kPhotoBytes, SQLITE_STATIC);
        CheckSqlite(sqlite3_step(insert), db);
        // A statement must be reset before new values can be bound for the next row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    CheckSqlite(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}
