/*
 * Instantiates the same print-mark tests on the PostgreSQL backend alone.
 */
#include "tests/app/production/PrintMarkEngines.h"

INSTANTIATE_TEST_SUITE_P(Server, PrintMarkOnEngines, testing::Values(&PostgresBackend()),
                         [](const auto& info) { return info.param->name; });
