/*
 * Runs both engine suites on the SQLite backend and on the SQLite ODBC one, each test name ending
 * in its backend's name.
 */
#include "tests/app/database/DatabaseEngines.h"

INSTANTIATE_TEST_SUITE_P(Local, DatabaseDialogsOnEngines,
                         testing::Values(&SqliteBackend(), &SqliteOdbcBackend()),
                         [](const auto& info) { return info.param->name; });
INSTANTIATE_TEST_SUITE_P(Local, DataExportOnEngines,
                         testing::Values(&SqliteBackend(), &SqliteOdbcBackend()),
                         [](const auto& info) { return info.param->name; });
