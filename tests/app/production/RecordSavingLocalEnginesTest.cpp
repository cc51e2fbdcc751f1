/*
 * Runs the record saving tests on SqliteBackend and SqliteOdbcBackend, naming cases by backend.
 */
#include "tests/app/production/RecordSavingEngines.h"

INSTANTIATE_TEST_SUITE_P(Local, RecordSavingOnEngines,
                         testing::Values(&SqliteBackend(), &SqliteOdbcBackend()),
                         [](const auto& info) { return info.param->name; });
