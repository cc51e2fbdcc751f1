#pragma once
// The behaviours every back end must show, run once per engine
// (INSTANTIATE_TEST_SUITE_P with the engines of DataBackends.h).

#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "tests/platform/data/DataBackends.h"

class DataConformance : public testing::TestWithParam<const DataBackend*> {
protected:
    void SetUp() override;
    void TearDown() override;

    const DataBackend& Backend() const { return *GetParam(); }
    const CDialect& Dialect() const { return m_connection->Dialect(); }
    void Run(const CString& sql);
    // Persons: ID key, Name VARCHAR(40) NOT NULL, Code CHAR(10), Age, Height REAL,
    // Weight FLOAT, Born DATETIME, Note long text, Photo long binary.
    void CreatePersons();
    void AddPerson(const CString& name, int age);
    _RecordsetPtr OpenPersons(LockTypeEnum lock = adLockOptimistic);

    CTempFolder m_folder;
    ScratchDatabase m_database;
    _ConnectionPtr m_connection;
};
