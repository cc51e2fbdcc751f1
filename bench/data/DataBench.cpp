// The record set on a SQLite table of 100 000 rows with 10 columns, one of them a 20 KB
// photo: opening a static cursor, reaching a random row with every field, and a full scan
// against the same scan through the sqlite3 C API.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"

namespace {

constexpr int kRows = 100000;
constexpr int kPhotoBytes = 20 * 1024;
constexpr int kTextColumns = 9;  // every column but the photo

std::string DatabasePath() {
    return std::string(VELLINO_BENCH_DIR) + "/persons-100k.db";
}

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

int StoredRows(const std::string& path) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Persons", -1, &stmt, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Made once and kept beside the benchmark: writing 2 GB takes longer than the runs.
void EnsureDatabase() {
    const std::string path = DatabasePath();
    if (StoredRows(path) == kRows)
        return;
    std::remove(path.c_str());
    CreateEmptySqliteDatabase(CString::FromUTF8(path));
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db);
    Check(sqlite3_exec(db,
                       "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE Persons (ID "
                       "INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, Name VARCHAR(40), Code CHAR(18), Age INTEGER, Height REAL, "
                       "Weight FLOAT, "
                       "Born DATETIME, City VARCHAR(60), Phone VARCHAR(20), Photo BLOB); BEGIN",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO Persons VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1,
                             &insert, nullptr),
          db);
    std::mt19937 random(7);
    std::string photo(kPhotoBytes, '\0');
    for (int i = 0; i < kRows; ++i) {
        for (auto& c : photo)
            c = static_cast<char>(random());
        const std::string name = "Person " + std::to_string(i);
        const std::string code = "11010519" + std::to_string(10000000 + i) + "X";
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, 18 + i % 60);
        sqlite3_bind_double(insert, 4, 150 + i % 50);
        sqlite3_bind_double(insert, 5, 45.5 + i % 40);
        sqlite3_bind_text(insert, 6, "1990-05-17 08:30:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 7, "Beijing Haidian District", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 8, "13800138000", -1, SQLITE_STATIC);
        sqlite3_bind_blob(insert, 9, photo.data(), kPhotoBytes, SQLITE_STATIC);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

long ResidentKilobytes() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * 4;
}

_ConnectionPtr OpenConnection() {
    EnsureDatabase();
    auto connection = std::make_shared<Connection>();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                     CString::FromUTF8(DatabasePath()));
    return connection;
}

_RecordsetPtr OpenPersons(const _ConnectionPtr& connection) {
    auto rs = std::make_shared<Recordset>();
    rs->PutCacheSize(10);
    rs->Open("SELECT * FROM Persons", connection, adOpenStatic, adLockOptimistic, adCmdText);
    return rs;
}

void BM_OpenStaticCursor(benchmark::State& state) {
    auto connection = OpenConnection();
    long grown = 0;
    for (auto _ : state) {
        const long before = ResidentKilobytes();
        auto rs = OpenPersons(connection);
        grown = std::max(grown, ResidentKilobytes() - before);
        benchmark::DoNotOptimize(rs->GetRecordCount());
        state.PauseTiming();
        rs->Close();
        rs.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["memory_MB"] = static_cast<double>(grown) / 1024.0;
}
BENCHMARK(BM_OpenStaticCursor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveToRandomRowAndReadEveryField(benchmark::State& state) {
    auto connection = OpenConnection();
    auto rs = OpenPersons(connection);
    auto fields = rs->GetFields();
    std::mt19937 random(11);
    std::uniform_int_distribution<long> row(0, kRows - 1);
    long current = 0;
    std::size_t photoBytes = 0;
    for (auto _ : state) {
        const long target = row(random);
        rs->Move(target - current);
        current = target;
        for (long i = 0; i < fields->GetCount(); ++i)
            benchmark::DoNotOptimize(fields->GetItem(i)->GetValue());
        photoBytes += static_cast<std::size_t>(fields->GetItem(9L)->GetActualSize());
    }
    state.counters["photo_bytes"] =
        static_cast<double>(photoBytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MoveToRandomRowAndReadEveryField)->Unit(benchmark::kMicrosecond);

void BM_ScanRecordsetWithoutPhotos(benchmark::State& state) {
    auto connection = OpenConnection();
    for (auto _ : state) {
        auto rs = OpenPersons(connection);
        auto fields = rs->GetFields();
        std::vector<FieldPtr> columns;
        for (long i = 0; i < kTextColumns; ++i)
            columns.push_back(fields->GetItem(i));
        long rows = 0;
        for (; !rs->GetadoEOF(); rs->MoveNext(), ++rows) {
            for (const auto& f : columns)
                benchmark::DoNotOptimize(f->GetValue());
        }
        if (rows != kRows)
            state.SkipWithError("rows missing");
        rs->Close();
    }
}
BENCHMARK(BM_ScanRecordsetWithoutPhotos)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same scan through the sqlite3 C API; with convert set, text is turned into
// CString as every caller of the record set receives it.
void ScanSqliteCApi(benchmark::State& state, bool convert) {
    EnsureDatabase();
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    auto text = [&](sqlite3_stmt* stmt, int i) {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        if (convert)
            benchmark::DoNotOptimize(
                CString::FromUTF8(utf8, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
        else
            benchmark::DoNotOptimize(utf8);
    };
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(
                  db, "SELECT ID, Name, Code, Age, Height, Weight, Born, City, Phone FROM Persons",
                  -1, &stmt, nullptr),
              db);
        long rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            text(stmt, 1);
            text(stmt, 2);
            benchmark::DoNotOptimize(sqlite3_column_int(stmt, 3));
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 4));
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 5));
            text(stmt, 6);
            text(stmt, 7);
            text(stmt, 8);
        }
        sqlite3_finalize(stmt);
        if (rows != kRows)
            state.SkipWithError("rows missing");
    }
    sqlite3_close(db);
}

void BM_ScanSqliteCApi(benchmark::State& state) {
    ScanSqliteCApi(state, false);
}
BENCHMARK(BM_ScanSqliteCApi)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScanSqliteCApiWithText(benchmark::State& state) {
    ScanSqliteCApi(state, true);
}
BENCHMARK(BM_ScanSqliteCApiWithText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
