#include "ProcessFiles.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SignalCase {
    const char* name;
    int signalNumber;
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowEndedBySignalTest : public ::testing::TestWithParam<SignalCase> {};

// What a session manager, `kill` or Ctrl+C sends closes the window the way
// File Exit does: the file opened heads the recent-file list kept in the
// settings, and the run ends well.
TEST_P(WindowEndedBySignalTest, ClosesLikeFileExitAndKeepsTheRecentFiles)
{
    TemporaryFolder folder;
    TemporaryFolder settings;
    const std::string series = folder.write("wave.txt", "FOURIER\n1 50 0\n");

    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, 1);
        ::dup2(nothing, 2);
        ::execl(SINUSCRIBE_PROGRAM, SINUSCRIBE_PROGRAM, series.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The document keeps its file open once it has read it, after the
    // program has taken the signals as requests.
    int status = 0;
    ASSERT_TRUE(WaitUntilHoldsFileUnder(child, folder.path(), status))
        << "the program ended before it opened the file, status " << status;
    ::kill(child, GetParam().signalNumber);
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(settings.path())) {
        if (entry.is_regular_file())
            kept += readWholeFile(entry.path().string());
    }
    EXPECT_NE(kept.find("File1=" + series), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowEndedBySignalTest,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
