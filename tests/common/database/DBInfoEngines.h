#pragma once
// CDBInfo over the engines of the data layer's conformance suite.

#include <gtest/gtest.h>

#include "tests/platform/data/DataBackends.h"

class DBInfoOnEngines : public testing::TestWithParam<const DataBackend*> {
protected:
    void SetUp() override;
    void TearDown() override;

    CTempFolder m_folder;
    ScratchDatabase m_database;
};
