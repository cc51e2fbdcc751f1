/*
 * Runs the parameterized field binding tests of both suite names against the PostgreSQL backend,
 * each instance named after the backend it uses.
 */
#include "tests/app/properties/FieldBindingFixture.h"

using TextFieldBinding = CFieldBindingTest;
using ImageFieldBinding = CFieldBindingTest;

INSTANTIATE_TEST_SUITE_P(Server, TextFieldBinding, testing::Values(&PostgresBackend()),
                         [](const auto& info) { return info.param->name; });
INSTANTIATE_TEST_SUITE_P(Server, ImageFieldBinding, testing::Values(&PostgresBackend()),
                         [](const auto& info) { return info.param->name; });
