#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

struct StreamRow {
    const char* name;
    // The arguments, as the shell reads them; FILE stands for a short series,
    // LONG for one whose report fills many buffers, MISSING for no file.
    std::string arguments;
    // The shell's redirections of standard output and standard error.
    std::string redirections;
    int exitCode;
    // What standard error holds when it goes to a file.
    std::string errors;
};

void PrintTo(const StreamRow& row, std::ostream* os)
{
    *os << row.name;
}

std::string longSeries()
{
    std::string series = "FOURIER\n";
    for (int k = 1; k <= 2000; ++k)
        series += "1 " + std::to_string(k) + " 0\n";
    return series;
}

class StandardStreamsTest : public ::testing::TestWithParam<StreamRow> {};

// What a command prints must arrive; when it cannot, the command fails and
// says so the way the system's own tools do.
TEST_P(StandardStreamsTest, OutputThatCannotBeWrittenFailsTheCommand)
{
    TemporaryFolder folder;
    std::string arguments = GetParam().arguments;
    for (const auto& [word, path] :
         {std::pair<std::string, std::string>{"FILE", folder.write("short.txt", "FOURIER\n1 50 0\n")},
          {"LONG", folder.write("long.txt", longSeries())},
          {"MISSING", folder.pathOf("missing.txt")},
          {"OUT", folder.pathOf("graph.csv")}}) {
        for (size_t at = arguments.find(word); at != std::string::npos; at = arguments.find(word))
            arguments.replace(at, word.size(), "'" + path + "'");
    }
    const std::string errors = folder.pathOf("errors");
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + folder.path() +
        "' '" + SINUSCRIBE_PROGRAM + "' " + arguments + " 2>'" + errors + "' " + GetParam().redirections;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);
    EXPECT_EQ(readWholeFile(errors), GetParam().errors);
}

const std::string kFull = "sinuscribe: write error: No space left on device\n";
const std::string kClosed = "sinuscribe: write error: Bad file descriptor\n";

INSTANTIATE_TEST_SUITE_P(
    Streams, StandardStreamsTest,
    ::testing::Values(StreamRow{"CheckReportToAFullDisk", "--check FILE", ">/dev/full", 1, kFull},
                      StreamRow{"LongCheckReportToAFullDisk", "--check LONG", ">/dev/full", 1, kFull},
                      StreamRow{"CheckReportToAClosedOutput", "--check FILE", ">&-", 1, kClosed},
                      StreamRow{"HelpToAFullDisk", "--help", ">/dev/full", 1, kFull},
                      StreamRow{"VersionToAFullDisk", "--version", ">/dev/full", 1, kFull},
                      StreamRow{"VersionToAClosedOutput", "--version", ">&-", 1, kClosed},
                      StreamRow{"ReasonToAFullDisk", "--check MISSING", "2>/dev/full", 1, ""},
                      StreamRow{"UsageErrorToAFullDisk", "--frobnicate", "2>/dev/full", 1, ""},
                      StreamRow{"ClosedErrorsThatAreNeverUsed", "--version", "2>&- >/dev/null", 0, ""},
                      StreamRow{"ExportWritesNothingToOutput", "--export OUT FILE", ">/dev/full", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
