/*
 * Runs the shared conformance tests on the PostgreSQL backend, naming the instances after it.
 */
#include "tests/platform/data/ConformanceSuite.h"

INSTANTIATE_TEST_SUITE_P(Server, DataConformance, testing::Values(&PostgresBackend()),
                         [](const testing::TestParamInfo<const DataBackend*>& info) {
                             return info.param->name;
                         });
