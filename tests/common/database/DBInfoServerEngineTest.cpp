/*
 * Runs the DBInfoOnEngines tests on PostgreSQL, as a suite separate from the local engines.
 */
#include "tests/common/database/DBInfoEngines.h"

INSTANTIATE_TEST_SUITE_P(Server, DBInfoOnEngines, testing::Values(&PostgresBackend()),
                         [](const testing::TestParamInfo<const DataBackend*>& info) {
                             return info.param->name;
                         });
