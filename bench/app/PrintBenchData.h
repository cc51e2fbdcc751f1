#pragma once
// The card and the records of the print benchmark: an ID-1 landscape staff card (blue
// header, photo, three labelled texts, a line, a Code 128 of the record number) bound to
// an SQLite table whose every record holds a photo of its own, a 600 x 800 JPEG of about
// 100 KB. Made once into a folder and kept there for every run.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

inline constexpr const char* kPrintBenchDocument = "PrintBench.qelmap";
inline constexpr const char* kPrintBenchDatabase = "PrintBench.db";
// The table, its key and the columns of the print mark (UTF-8).
inline constexpr const char* kPrintBenchTable = "证卡";
inline constexpr const char* kPrintBenchKey = "ID";
inline constexpr const char* kPrintBenchMarkColumn = "打印标识";
inline constexpr const char* kPrintBenchTimeColumn = "打印时间";

// Writes a new database of records rows at path. Throws (_com_error, std::runtime_error)
// when it cannot be written.
void WritePrintBenchDatabase(const CString& path, int records);

// Writes the card document at documentPath bound to the database at databasePath, which
// must exist. Needs a wxDocManager and the settings store; FALSE with the reason in error.
BOOL WritePrintBenchCard(const CString& documentPath, const CString& databasePath, CString& error);
