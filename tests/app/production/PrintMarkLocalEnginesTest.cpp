/*
 * Instantiates the print-mark tests on two SQLite backends, naming each case after its backend.
 */
#include "tests/app/production/PrintMarkEngines.h"

INSTANTIATE_TEST_SUITE_P(Local, PrintMarkOnEngines,
                         testing::Values(&SqliteBackend(), &SqliteOdbcBackend()),
                         [](const auto& info) { return info.param->name; });
