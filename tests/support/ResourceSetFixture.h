#pragma once

#include "RowTestName.h"
#include "SinuscribeResources.h"

#include <afx/core/app/CAppCore.h>

#include <gtest/gtest.h>

#include <memory>

// An application on the program's resources for the length of one test.
template <typename Base = ::testing::Test> class WithSinuscribeResources : public Base {
protected:
    void SetUp() override { m_app = std::make_unique<CAppCore>(&SinuscribeResources()); }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<CAppCore> m_app;
};
