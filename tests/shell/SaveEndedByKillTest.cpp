#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char kSeries[] = "FOURIER chord\n1 30 0\n0.5 45 1\n";

// The export, run under strace, which does to the process what the
// injection says at its first rename: the very moment the new file has a
// name of its own and has not yet taken the target's.
pid_t startExportUnderStrace(const std::string& injection, const std::string& out, const std::string& series)
{
    ChildSetup setup;
    setup.command = {"strace",
                     "-f",
                     "-o",
                     "/dev/null",
                     "-e",
                     "trace=rename,renameat,renameat2",
                     "-e",
                     "inject=rename,renameat,renameat2:" + injection,
                     SINUSCRIBE_PROGRAM,
                     "--export",
                     out,
                     series};
    setup.output = "/dev/null";
    setup.errors = "/dev/null";
    return StartChild(setup);
}

int exportOnce(const std::string& out, const std::string& series)
{
    ChildSetup setup;
    setup.command = {SINUSCRIBE_PROGRAM, "--export", out, series};
    return RunChild(setup).shellStatus();
}

// The hidden names a save of graph.csv makes, among the folder's names.
std::vector<std::string> hiddenNamesOfGraph(const std::string& folder)
{
    std::vector<std::string> names = namesIn(folder);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) {
                                   return name.rfind(".graph.~", 0) != 0 || name.size() != 20 ||
                                          name.substr(16) != ".csv";
                               }),
                names.end());
    return names;
}

pid_t firstChildOf(pid_t parent)
{
    const std::string children =
        readWholeFile("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    return children.empty() ? -1 : static_cast<pid_t>(std::stol(children));
}

bool straceRuns()
{
    return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
}

// kill -9 in the instant between the new file's naming and its rename
// leaves it under its hidden name; the next save of the same target removes
// it, but never one a live save holds, nor a name the program does not make.
TEST(SaveEndedByKill, LeavesAHiddenFileThatTheNextSaveOfTheTargetRemoves)
{
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace here";
    TemporaryFolder folder;
    const std::string series = folder.write("chord.txt", kSeries);
    const std::string out = folder.write("graph.csv", "the old table\n");
    // Names beside it that look like the save's own but are not, or are not
    // only its: they stay.
    const std::vector<std::string> others = {".graph.~short.csv", ".graph.~ABCDEFGH.txt",
                                             ".other.~ABCDEFGH.csv", ".graph.~Linked12.csv"};
    for (const std::string& name : others)
        folder.write(name, "someone else's\n");
    ASSERT_EQ(::link(folder.pathOf(".graph.~Linked12.csv").c_str(), folder.pathOf("second-name").c_str()), 0);

    const ChildEnd killed = WaitForChild(startExportUnderStrace("signal=KILL", out, series));
    ASSERT_TRUE(killed.bSignalled || killed.code == 128 + SIGKILL) << "status " << killed.shellStatus();
    const std::vector<std::string> left = hiddenNamesOfGraph(folder.path());
    ASSERT_EQ(left.size(), 2u) << "the killed save's file beside the linked one";
    EXPECT_EQ(readWholeFile(out), "the old table\n");

    // The next save removes it, and then waits at the same moment: its own
    // hidden file is held, so another save of the target leaves it alone.
    const std::string killedOnes = left[0] == ".graph.~Linked12.csv" ? left[1] : left[0];
    const pid_t waiting = startExportUnderStrace("delay_enter=600000000", out, series);
    const auto waitingOnesAppeared = [&] {
        const std::vector<std::string> names = hiddenNamesOfGraph(folder.path());
        return names.size() == 2 && std::find(names.begin(), names.end(), killedOnes) == names.end();
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!waitingOnesAppeared() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(waitingOnesAppeared()) << "the killed save's file went and the waiting save's appeared";
    const std::vector<std::string> withWaiting = hiddenNamesOfGraph(folder.path());
    EXPECT_EQ(exportOnce(out, series), 0);
    EXPECT_EQ(hiddenNamesOfGraph(folder.path()), withWaiting) << "the waiting save's file stayed";
    EXPECT_NE(readWholeFile(out), "the old table\n");

    // kill -9 of the waiting program, which ends once strace, ended too,
    // lets it go; then it holds nothing.
    const pid_t program = firstChildOf(waiting);
    ASSERT_GT(program, 0);
    ::kill(program, SIGKILL);
    ::kill(waiting, SIGKILL);
    WaitForChild(waiting);
    const auto programGone = [&] {
        const std::string stat = readWholeFile("/proc/" + std::to_string(program) + "/stat");
        const size_t end = stat.rfind(')');
        return end == std::string::npos || stat.compare(end + 1, 3, " Z ") == 0 ||
               stat.compare(end + 1, 3, " X ") == 0;
    };
    const auto giveUpOnEnd = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!programGone() && std::chrono::steady_clock::now() < giveUpOnEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(programGone());
    EXPECT_EQ(hiddenNamesOfGraph(folder.path()), withWaiting);
    EXPECT_EQ(exportOnce(out, series), 0);
    EXPECT_EQ(hiddenNamesOfGraph(folder.path()), std::vector<std::string>{".graph.~Linked12.csv"});
    for (const std::string& name : others)
        EXPECT_EQ(readWholeFile(folder.pathOf(name)), "someone else's\n") << name;
}

} // namespace
