/*
 * Starts the built program as a child process in an environment stripped of display settings, then
 * checks its exit status, both output streams and the files left behind. Each table row supplies a
 * command line. The series is written to a temporary folder that also serves as the configuration
 * folder, so one listing at the end shows whatever the run wrote there.
 */
#include "TemporaryFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NoDisplayRow {
    const char* name;
    QStringList arguments; // "FILE" stands for a readable series
};

void PrintTo(const NoDisplayRow& row, std::ostream* os)
{
    *os << row.name;
}

class NoDisplay : public ::testing::TestWithParam<NoDisplayRow> {};

// With no display named and no Qt platform chosen, a window cannot open: the
// program says so in one line, with what it can do instead, and ends with 1.
TEST_P(NoDisplay, TheWindowsCommandsSaySoInOneLine)
{
    TemporaryFolder folder;
    const std::string series = folder.write("square.txt", "FOURIER\n1 50 0\n");
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings("FILE", QString::fromStdString(series));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited QT_QPA_PLATFORM such as offscreen would let Qt start without any display, so it
    // has to go too.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(variable);
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.path()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(SINUSCRIBE_PROGRAM, arguments);
    ASSERT_TRUE(program.waitForFinished(20000));
    // Qt by default aborts when it can start no platform; that would appear here as a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(
        program.readAllStandardError().toStdString(),
        "sinuscribe: cannot open a window: no display. To draw without one: sinuscribe --export OUT FILE\n");
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"square.txt"}) << "no settings written";
}

INSTANTIATE_TEST_SUITE_P(WindowCommands, NoDisplay,
                         ::testing::Values(NoDisplayRow{"AnEmptyDocument", {}},
                                           NoDisplayRow{"AFile", {"FILE"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
