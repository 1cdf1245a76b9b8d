#pragma once

#include <gtest/gtest.h>

#include <string>

// Every table row has a name: it names the test case, and PrintTo shows it.
template <typename Row> std::string RowTestName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}
