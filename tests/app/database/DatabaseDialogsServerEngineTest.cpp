/*
 * Runs both engine suites on PostgreSQL; a test is skipped when the backend gives a reason for
 * being unavailable.
 */
#include "tests/app/database/DatabaseEngines.h"

INSTANTIATE_TEST_SUITE_P(Server, DatabaseDialogsOnEngines, testing::Values(&PostgresBackend()),
                         [](const auto& info) { return info.param->name; });
INSTANTIATE_TEST_SUITE_P(Server, DataExportOnEngines, testing::Values(&PostgresBackend()),
                         [](const auto& info) { return info.param->name; });
