#pragma once
// Real SQLite database files for the database classes' tests.

#include <initializer_list>
#include <string>

#include "platform/core/CString.h"
#include "tests/support/TestSupport.h"

// Creates the database at path and runs the statements on it.
void MakeDatabase(const std::string& path, std::initializer_list<const char*> statements);

// The Jet form of connection string for a file.
CString JetString(const std::string& path);
