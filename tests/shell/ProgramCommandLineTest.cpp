/*
 * Runs the built program as a child process and compares its exit code and both output streams
 * with tables of expected results. A row gives groups of words; everyOrder turns them into command
 * lines, runProgram replaces the placeholder words by paths in the fixture's temporary folder and
 * waits for the process to end. One table holds runs that end with status 0 or 1, the other holds
 * usage errors, which end with status 2. The orders of one row share a folder, so a file written
 * by one order is still there for the next.
 */
#include "TemporaryFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
    // -1 marks a run that did not finish in time or could not start; the errors text then comes
    // from runProgram and not from the program.
    int exitCode;
    std::string output;
    std::string errors;
};

// The program itself, without a display. "FILE" stands for a readable series,
// "MISSING" for a file that is not there, "OUT" for an export's path.
ProgramRun runProgram(const TemporaryFolder& folder, const std::vector<std::string>& words)
{
    const std::string series = folder.pathOf("square.txt");
    QStringList arguments;
    for (const std::string& word : words) {
        // A placeholder counts only as a whole word: "FILE" becomes the path of square.txt, while
        // "3x2" goes through unchanged. For "MISSING" and "OUT" only a path is composed, and no
        // file is made.
        const std::string argument = word == "FILE"      ? series
                                     : word == "MISSING" ? folder.pathOf("missing.txt")
                                     : word == "OUT"     ? folder.pathOf("out.csv")
                                                         : word;
        arguments << QString::fromStdString(argument);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables gone and the offscreen platform set, the child cannot open a
    // window on the desktop the tests run on.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Keeps the child away from the settings of the user who runs the tests.
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.path()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(SINUSCRIBE_PROGRAM, arguments);
    // A program that waits for somebody to close a window or a box would hang the test; after 20
    // seconds it is given up, and the QProcess destructor kills a child that still runs.
    if (!program.waitForFinished(20000))
        return ProgramRun{-1, "", "the program did not end"};
    return ProgramRun{program.exitCode(), program.readAllStandardOutput().toStdString(),
                      program.readAllStandardError().toStdString()};
}

// Every order of the groups, each followed by the tail.
std::vector<std::vector<std::string>> everyOrder(const std::vector<std::vector<std::string>>& groups,
                                                 const std::vector<std::string>& tail)
{
    // The permutation runs over indices and not over the groups, so two equal groups count as
    // different: {"FILE"}, {"FILE"} gives the same line twice. next_permutation must start from
    // the ascending order to reach every arrangement before it returns false; three groups give
    // six lines.
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::vector<std::vector<std::string>> lines;
    // The body runs before the first permutation, so the starting order is included. Without any
    // groups the result is one line that holds just the tail.
    do {
        std::vector<std::string> line;
        for (size_t group : order)
            line.insert(line.end(), groups[group].begin(), groups[group].end());
        // The tail follows the permuted groups, so an option in it finds no word after it to take
        // as its value: {"--export", "OUT"}, {"FILE"} with the tail {"--size"} ends in "--size"
        // both ways round.
        line.insert(line.end(), tail.begin(), tail.end());
        lines.push_back(line);
    } while (std::next_permutation(order.begin(), order.end()));
    return lines;
}

// Keeps the placeholders as the row wrote them, so a failure reads " --check FILE" and not a
// temporary path.
std::string shown(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words)
        line += " " + word;
    return line;
}

class ProgramFixture {
protected:
    // The folder member is already constructed when this body runs. The name must stay the one
    // runProgram composes for "FILE", and the single data line is what "1 term stored" counts.
    ProgramFixture() { folder.write("square.txt", "FOURIER\n1 50 0\n"); }
    TemporaryFolder folder;
};

struct CommandLineRow {
    const char* name;
    // Runs of arguments that belong together, tried in every order.
    std::vector<std::vector<std::string>> groups;
    int exitCode;
    // Empty: nothing at all on that stream.
    const char* outputHas;
    // A text that is not empty need only occur somewhere in the stream, so a row can leave out the
    // temporary folder's path, which it cannot know.
    const char* errorsHas;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing row would be
// printed as the raw bytes of the struct.
void PrintTo(const CommandLineRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProgramCommandLine : public ProgramFixture, public ::testing::TestWithParam<CommandLineRow> {};

void expectHas(const std::string& stream, const char* part, const char* streamName)
{
    // The empty text needs its own branch: find("") succeeds at position 0 of any stream, so a
    // search would accept unexpected output.
    if (*part == '\0')
        EXPECT_EQ(stream, "") << streamName;
    else
        EXPECT_NE(stream.find(part), std::string::npos) << streamName << ": " << stream;
}

// What ends without a window ends, with its status and its one line, whatever
// the order of its arguments, and never waits on a box no one can answer.
TEST_P(ProgramCommandLine, EndsWithItsStatusAndSaysWhy)
{
    for (const std::vector<std::string>& line : everyOrder(GetParam().groups, {})) {
        // Adds the order being tried to each failure message, as all orders of a row run within
        // one test.
        SCOPED_TRACE(shown(line));
        const ProgramRun run = runProgram(folder, line);
        EXPECT_EQ(run.exitCode, GetParam().exitCode);
        expectHas(run.output, GetParam().outputHas, "standard output");
        expectHas(run.errors, GetParam().errorsHas, "standard error");
    }
}

// Words that must stay next to each other share a group. Were "--" and "--version" two groups, the
// reversed line would be tried too, and it means something else. "No Such Printer" is one argument
// in spite of its spaces.
INSTANTIATE_TEST_SUITE_P(
    WithoutAWindow, ProgramCommandLine,
    ::testing::Values(
        CommandLineRow{"Version", {{"--version"}}, 0, "sinuscribe 1.0.0.1\n", ""},
        CommandLineRow{"Help", {{"--help"}}, 0, "--print-to PRINTER FILE", ""},
        CommandLineRow{"ShortHelp", {{"-h"}}, 0, "\n  --check FILE ", ""},
        CommandLineRow{"UnreadableFile", {{"MISSING"}}, 1, "", "missing.txt"},
        CommandLineRow{"PrintToAnUnknownPrinter",
                       {{"--print-to", "No Such Printer"}, {"FILE"}},
                       1,
                       "",
                       "square.txt\": there is no printer named \"No Such Printer\"."},
        CommandLineRow{
            "CheckBeforeOrAfterTheFile", {{"--check"}, {"FILE"}}, 0, "\nSummary: 1 term stored", ""},
        CommandLineRow{
            "ExportWithItsSizeAnywhere", {{"--export", "OUT"}, {"--size", "3x2"}, {"FILE"}}, 0, "", ""},
        CommandLineRow{"ExportOfAMissingFile", {{"--export", "OUT"}, {"MISSING"}}, 1, "", "missing.txt"},
        CommandLineRow{"DashDashEndsOptions", {{"--", "--version"}}, 1, "", "--version"},
        CommandLineRow{"CheckOfAFileAfterDashDash", {{"--check", "--", "FILE"}}, 0, "\nSummary:", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct UsageErrorRow {
    const char* name;
    // Runs of arguments that belong together, tried in every order.
    std::vector<std::vector<std::string>> groups;
    // Arguments that stay last: an option that lacks its value.
    std::vector<std::string> tail;
    // Only the part between the fixed prefix and the fixed hint line. Standard error must equal
    // the three together, so a stray warning fails the row as well.
    const char* reason;
};

void PrintTo(const UsageErrorRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProgramUsageError : public ProgramFixture, public ::testing::TestWithParam<UsageErrorRow> {};

// Every usage error looks alike, in whatever order the arguments come: the
// reason, then where to find the usage, and status 2.
TEST_P(ProgramUsageError, SaysWhyAndWhereTheUsageIs)
{
    for (const std::vector<std::string>& line : everyOrder(GetParam().groups, GetParam().tail)) {
        SCOPED_TRACE(shown(line));
        const ProgramRun run = runProgram(folder, line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors,
                  "sinuscribe: " + std::string(GetParam().reason) + "\nTry 'sinuscribe --help'.\n");
    }
    // One check after the loop is enough, because the orders share the folder and an export
    // written by one of them would still be found.
    EXPECT_FALSE(std::filesystem::exists(folder.pathOf("out.csv"))) << "a usage error exports nothing";
}

// The short forms are reported under their long names: "-p" as '--print' and "-h" as '--help'.
// "--size" with "--check" is expected to complain about the absent "--export", not about the
// combination.
INSTANTIATE_TEST_SUITE_P(
    AnyOrder, ProgramUsageError,
    ::testing::Values(
        UsageErrorRow{"UnknownOption", {{"--frobnicate"}, {"FILE"}}, {}, "unknown option '--frobnicate'"},
        UsageErrorRow{"UnknownOptionBesideAnExport",
                      {{"--export", "OUT"}, {"--colour"}, {"FILE"}},
                      {},
                      "unknown option '--colour'"},
        UsageErrorRow{"TwoFiles", {{"FILE"}, {"FILE"}}, {}, "only one file may be named"},
        UsageErrorRow{
            "TwoFilesToExport", {{"--export", "OUT"}, {"FILE"}, {"FILE"}}, {}, "only one file may be named"},
        UsageErrorRow{"TwoFilesToCheck", {{"--check"}, {"FILE"}, {"FILE"}}, {}, "only one file may be named"},
        UsageErrorRow{"PrintWithoutFile", {{"-p"}}, {}, "option '--print' needs a FILE"},
        UsageErrorRow{"ExportWithoutFile",
                      {{"--export", "OUT"}, {"--size", "3x2"}},
                      {},
                      "option '--export' needs a FILE"},
        UsageErrorRow{"CheckWithoutFile", {{"--check"}}, {}, "option '--check' needs a FILE"},
        UsageErrorRow{"ExportTwice",
                      {{"--export", "OUT"}, {"--export", "OUT"}, {"FILE"}},
                      {},
                      "option '--export' is given twice"},
        UsageErrorRow{"PrintAndCheck",
                      {{"--print"}, {"--check"}, {"FILE"}},
                      {},
                      "options '--print' and '--check' cannot be combined"},
        UsageErrorRow{"ExportAndCheck",
                      {{"--export", "OUT"}, {"--check"}, {"FILE"}},
                      {},
                      "options '--export' and '--check' cannot be combined"},
        UsageErrorRow{
            "SizeWithoutExport", {{"--size", "3x2"}, {"FILE"}}, {}, "option '--size' needs '--export'"},
        UsageErrorRow{"SizeWithCheck",
                      {{"--size", "3x2"}, {"--check"}, {"FILE"}},
                      {},
                      "option '--size' needs '--export'"},
        UsageErrorRow{
            "VersionWithAFile", {{"--version"}, {"FILE"}}, {}, "option '--version' takes no other arguments"},
        UsageErrorRow{"VersionWithAnExport",
                      {{"--version"}, {"--export", "OUT"}, {"FILE"}},
                      {},
                      "option '--version' takes no other arguments"},
        UsageErrorRow{"ShortHelpWithACheck",
                      {{"-h"}, {"--check"}, {"FILE"}},
                      {},
                      "option '--help' takes no other arguments"},
        UsageErrorRow{"ExportWithoutOut", {{"FILE"}}, {"--export"}, "option '--export' needs OUT"},
        UsageErrorRow{
            "SizeWithoutValue", {{"--export", "OUT"}, {"FILE"}}, {"--size"}, "option '--size' needs WxH"},
        UsageErrorRow{
            "PrintToWithoutPrinter", {{"FILE"}}, {"--print-to"}, "option '--print-to' needs PRINTER"},
        UsageErrorRow{
            "PrintToWithoutFile", {{"--print-to", "laser"}}, {}, "option '--print-to' needs a FILE"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
