/*
 * Runs the shared DataConformance tests once against SqliteBackend and once against
 * SqliteOdbcBackend, labelling each run by name.
 */
#include "tests/platform/data/ConformanceSuite.h"

INSTANTIATE_TEST_SUITE_P(Local, DataConformance,
                         testing::Values(&SqliteBackend(), &SqliteOdbcBackend()),
                         [](const testing::TestParamInfo<const DataBackend*>& info) {
                             return info.param->name;
                         });
