#pragma once
// The SQLite table Persons of 100 000 rows with 10 columns, one of them a 20 KB photo, for
// the benchmarks of data and of card production. Made once and kept beside the data
// benchmarks: writing 2 GB takes longer than the runs.

#include <sqlite3.h>

#include <string>

inline constexpr int kPersonsRows = 100000;

std::string PersonsDatabasePath();
// Writes the file unless it already holds every row.
void EnsurePersonsDatabase();
// Ends the benchmark on an SQLite error.
void CheckSqlite(int rc, sqlite3* db);
