#pragma once
// The bundled sample: a staff card whose front and back use every kind of design object,
// bound to a database of invented holders, written as a card document with the database
// beside it.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

inline constexpr const char* kSampleDocumentName = "StaffCard.qelmap";
inline constexpr const char* kSampleDatabaseName = "StaffCard.db";
// Where an installation of the program keeps the sample.
inline constexpr const char* kInstalledSampleFolder = "/opt/Vellino/samples/";

// Writes the database and the card document into folder, which must exist. Needs a
// wxDocManager and the settings store; FALSE with the reason in error when a file
// could not be written.
BOOL MakeSample(const CString& folder, CString& error);
