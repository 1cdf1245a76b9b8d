#pragma once

#include "StartedProgram.h"

#include <gtest/gtest.h>

class CStatusBar;

// The program started without arguments on the real desktop, its main window
// active.
class ProgramOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override;
    StartedProgram run{std::initializer_list<std::string>{}};
};

CStatusBar* statusBarOf(CFrameWnd* frame);
