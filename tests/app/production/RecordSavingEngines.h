#pragma once
// Saving records on each engine of the data layer's conformance suite, on a table made
// with the program's own column definitions.

#include "tests/app/production/ProductionFixture.h"
#include "tests/platform/data/DataBackends.h"

class RecordSavingOnEngines : public CProductionTest,
                              public testing::WithParamInterface<const DataBackend*> {
protected:
    void SetUp() override;
    void TearDown() override;

    ScratchDatabase m_database;
};
