/*
 * Runs the record saving tests on PostgresBackend, which skip when it is unavailable.
 */
#include "tests/app/production/RecordSavingEngines.h"

INSTANTIATE_TEST_SUITE_P(Server, RecordSavingOnEngines, testing::Values(&PostgresBackend()),
                         [](const auto& info) { return info.param->name; });
