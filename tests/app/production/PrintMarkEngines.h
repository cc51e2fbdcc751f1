#pragma once
// Print marks on each engine of the data layer's conformance suite: a bound table and a
// mark table made with the program's own column definitions.

#include "tests/app/production/ProductionFixture.h"
#include "tests/platform/data/DataBackends.h"

class PrintMarkOnEngines : public CProductionTest,
                           public testing::WithParamInterface<const DataBackend*> {
protected:
    void SetUp() override;
    void TearDown() override;

    ScratchDatabase m_database;
};
