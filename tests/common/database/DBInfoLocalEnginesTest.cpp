/*
 * Runs the DBInfoOnEngines tests on SQLite, directly and through ODBC, naming each run after its
 * backend.
 */
#include "tests/common/database/DBInfoEngines.h"

INSTANTIATE_TEST_SUITE_P(Local, DBInfoOnEngines,
                         testing::Values(&SqliteBackend(), &SqliteOdbcBackend()),
                         [](const testing::TestParamInfo<const DataBackend*>& info) {
                             return info.param->name;
                         });
