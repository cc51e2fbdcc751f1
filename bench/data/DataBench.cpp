// The record set on the SQLite table of 100 000 persons (PersonsDatabase.h): opening a
// static cursor, reaching a random row with every field, and a full scan
// against the same scan through the sqlite3 C API.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <string>

#include "bench/ResidentMemory.h"
#include "bench/data/PersonsDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"

namespace {

constexpr int kRows = kPersonsRows;
// Field indexes 0 to 8 of the table, ID to Phone, and Photo is index 9. The number depends on the
// column order in the CREATE TABLE statement of EnsurePersonsDatabase.
constexpr int kTextColumns = 9;  // every column but the photo

// Makes sure the table exists before connecting to it. The first call may have to write the whole
// file, so callers connect ahead of their timed loop.
_ConnectionPtr OpenConnection() {
    EnsurePersonsDatabase();
    auto connection = std::make_shared<Connection>();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                     CString::FromUTF8(PersonsDatabasePath()));
    return connection;
}

// SELECT * returns the fields in table order, which the callers rely on when they pick fields by
// index.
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
        // Keeps the largest growth of the rounds: a later round may reuse pages that an earlier
        // one freed and so seem to need less memory.
        grown = std::max(grown, ResidentKilobytes() - before);
        benchmark::DoNotOptimize(rs->GetRecordCount());
        // Closing and destroying the record set stay out of the measured time, and the old set is
        // gone before the next round takes its memory reading.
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
    // The fixed seed visits the same sequence of rows in every run, so results can be compared.
    std::mt19937 random(11);
    std::uniform_int_distribution<long> row(0, kRows - 1);
    // Follows the cursor's position, which is row 0 after opening. It must be updated after each
    // Move or the next offset would be wrong.
    long current = 0;
    std::size_t photoBytes = 0;
    for (auto _ : state) {
        const long target = row(random);
        // Move takes an offset from the current row, not a row number: from row 500 to row 120 it
        // is Move(-380).
        rs->Move(target - current);
        current = target;
        for (long i = 0; i < fields->GetCount(); ++i)
            benchmark::DoNotOptimize(fields->GetItem(i)->GetValue());
        // Field 9 is the photo. The sum is averaged below, giving 20480 bytes per row for the
        // stored 20 KB photos and showing that they were really reached.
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
        // The field objects are fetched once per scan and then give the values of whichever row is
        // current. Photo is part of the query, but its value is not asked for.
        std::vector<FieldPtr> columns;
        for (long i = 0; i < kTextColumns; ++i)
            columns.push_back(fields->GetItem(i));
        long rows = 0;
        for (; !rs->GetadoEOF(); rs->MoveNext(), ++rows) {
            for (const auto& f : columns)
                benchmark::DoNotOptimize(f->GetValue());
        }
        // A scan that ends early would look fast, so a wrong row count turns the result into an
        // error.
        if (rows != kRows)
            state.SkipWithError("rows missing");
        rs->Close();
    }
}
BENCHMARK(BM_ScanRecordsetWithoutPhotos)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same scan through the sqlite3 C API; with convert set, text is turned into
// CString as every caller of the record set receives it.
void ScanSqliteCApi(benchmark::State& state, bool convert) {
    EnsurePersonsDatabase();
    sqlite3* db = nullptr;
    CheckSqlite(sqlite3_open_v2(PersonsDatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                db);
    // The text is fetched before its byte count, the order SQLite advises, since fetching may
    // convert the value. The pointer holds only until the next step, so the conversion takes place
    // at once.
    auto text = [&](sqlite3_stmt* stmt, int i) {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        if (convert)
            benchmark::DoNotOptimize(
                CString::FromUTF8(utf8, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
        else
            benchmark::DoNotOptimize(utf8);
    };
    // Preparing and finalizing belong to each round, as opening and closing the record set do in
    // the scan it is compared with.
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        CheckSqlite(
            sqlite3_prepare_v2(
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

// Its time less that of BM_ScanSqliteCApi is the cost of building the CString values.
void BM_ScanSqliteCApiWithText(benchmark::State& state) {
    ScanSqliteCApi(state, true);
}
BENCHMARK(BM_ScanSqliteCApiWithText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
