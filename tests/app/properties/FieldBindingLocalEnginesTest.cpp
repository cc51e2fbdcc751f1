/*
 * Runs the text and image field binding tests on both SQLite backends. The two suite names are
 * aliases of one fixture, so their cases share its set-up.
 */
#include "tests/app/properties/FieldBindingFixture.h"

using TextFieldBinding = CFieldBindingTest;
using ImageFieldBinding = CFieldBindingTest;

INSTANTIATE_TEST_SUITE_P(Local, TextFieldBinding,
                         testing::Values(&SqliteBackend(), &SqliteOdbcBackend()),
                         [](const auto& info) { return info.param->name; });
INSTANTIATE_TEST_SUITE_P(Local, ImageFieldBinding,
                         testing::Values(&SqliteBackend(), &SqliteOdbcBackend()),
                         [](const auto& info) { return info.param->name; });
