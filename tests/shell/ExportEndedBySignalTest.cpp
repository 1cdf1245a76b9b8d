#include "ChildProcess.h"
#include "ProcessFiles.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A series at the table's full size, drawn into the largest image: an export
// that runs long enough to be stopped half way.
std::string fullSeries()
{
    std::string series = "FOURIER every term\n";
    for (int k = 1; k <= 8192; ++k)
        series += "0.001 " + std::to_string(k) + " 0\n";
    return series;
}

struct SignalCase {
    const char* name;
    int signalNumber;
    bool bOldOut;
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportEndedBySignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ExportEndedBySignalTest, EndsWithTheSignalAndLeavesNoFileBehind)
{
    TemporaryFolder seriesFolder;
    TemporaryFolder outFolder;
    const std::string series = seriesFolder.write("full.txt", fullSeries());
    const std::string out = outFolder.pathOf("graph.png");
    if (GetParam().bOldOut)
        outFolder.write("graph.png", "old");

    ChildSetup setup;
    setup.command = {SINUSCRIBE_PROGRAM, "--export", out, "--size", "8192x8192", series};
    // SIGQUIT would otherwise leave a core file of its own.
    setup.limits = {{RLIMIT_CORE, 0}};
    const pid_t child = StartChild(setup);
    int status = 0;
    // The export's new file is open in OUT's folder from before the drawing
    // until it takes OUT's place.
    ASSERT_TRUE(WaitUntilHoldsFileUnder(child, outFolder.path(), status))
        << "the export ended before its file was made, status " << status;
    ::kill(child, GetParam().signalNumber);
    const ChildEnd end = WaitForChild(child);
    ASSERT_TRUE(end.bEnded);

    ASSERT_TRUE(end.bSignalled) << "status " << end.code;
    EXPECT_EQ(end.code, GetParam().signalNumber);
    EXPECT_EQ(namesIn(outFolder.path()),
              GetParam().bOldOut ? std::vector<std::string>{"graph.png"} : std::vector<std::string>{});
    if (GetParam().bOldOut) {
        EXPECT_EQ(readWholeFile(out), "old");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ExportEndedBySignalTest,
    ::testing::Values(SignalCase{"Terminate", SIGTERM, true}, SignalCase{"Interrupt", SIGINT, true},
                      SignalCase{"HangUp", SIGHUP, true}, SignalCase{"Quit", SIGQUIT, true},
                      SignalCase{"Kill", SIGKILL, true}, SignalCase{"TerminateWithNoOldOut", SIGTERM, false},
                      SignalCase{"KillWithNoOldOut", SIGKILL, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
