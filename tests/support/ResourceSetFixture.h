#pragma once

#include "SinuscribeResources.h"

#include <gtest/gtest.h>

#include <string>

// Installs the program's resources for the length of one test.
template <typename Base = ::testing::Test> class WithSinuscribeResources : public Base {
protected:
    void SetUp() override { AfxSetResourceSet(&SinuscribeResources()); }
    void TearDown() override { AfxSetResourceSet(nullptr); }
};

// Every table row has a name: it names the test case, and PrintTo shows it.
template <typename Row> std::string RowTestName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}
