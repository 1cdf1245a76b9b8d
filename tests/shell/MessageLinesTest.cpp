#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct MessageRow {
    const char* name;
    // FOLDER at the start of an argument stands for the test's folder, in
    // which ONE is a series of one term.
    std::vector<std::string> arguments;
    int exitCode;
    // The whole of standard error, FOLDER standing for the folder.
    std::string errors;
    // What standard output must hold.
    std::string output = "";
    // A program the row runs sinuscribe under, with its arguments.
    std::vector<std::string> wrapper = {};
};

// strace's way to fail one read of a file with EIO: the second, in the middle
// of LONG, so what came before it is a part of the file, not the file.
const std::vector<std::string> kSecondReadFails = {
    "strace",          "-f", "-o",         "/dev/null", "-P",
    "FOLDER/long.txt", "-e", "trace=read", "-e",        "inject=read:error=EIO:when=2"};

void PrintTo(const MessageRow& row, std::ostream* os)
{
    *os << row.name;
}

std::string replaced(std::string text, const std::string& word, const std::string& by)
{
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

class MessageLinesTest : public ::testing::TestWithParam<MessageRow> {};

// A failure is told in its one line, however its file is named and whatever
// the machine lacks; a report reads as a person would write it.
TEST_P(MessageLinesTest, SaysItInOneLine)
{
    TemporaryFolder folder;
    folder.write("one.txt", "FOURIER\n1 50 0\n");
    std::string longSeries = "FOURIER\n";
    while (longSeries.size() < size_t{3} * 8192)
        longSeries += "-0.2187654321 50 0\n";
    folder.write("long.txt", longSeries);
    const std::string output = folder.pathOf("output");
    const std::string errors = folder.pathOf("errors");
    ChildSetup setup;
    setup.unset = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    setup.environment = {{"XDG_CONFIG_HOME", folder.path()},
                         {"CUPS_SERVER", folder.pathOf("no-printing-system")}};
    // A leak check cannot stop the threads of a program strace already
    // traces, so under AddressSanitizer it would end the run in its own error.
    if (!GetParam().wrapper.empty())
        setup.environment.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
    setup.output = output;
    setup.errors = errors;
    setup.command = GetParam().wrapper;
    setup.command.emplace_back(SINUSCRIBE_PROGRAM);
    setup.command.insert(setup.command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    for (std::string& argument : setup.command)
        argument = replaced(argument, "FOLDER", folder.path());
    const ChildEnd end = RunChild(setup);
    ASSERT_TRUE(end.bEnded && !end.bSignalled) << "ended by signal " << end.code;
    EXPECT_EQ(end.code, GetParam().exitCode);
    EXPECT_EQ(readWholeFile(errors), replaced(GetParam().errors, "FOLDER", folder.path()));
    EXPECT_NE(readWholeFile(output).find(GetParam().output), std::string::npos) << readWholeFile(output);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageLinesTest,
    ::testing::Values(
        MessageRow{
            "ExportToANameWithALineFeed",
            {"--export", "FOLDER/wave\nline.bmp", "FOLDER/one.txt"},
            1,
            "sinuscribe: Cannot export to \"FOLDER/wave\\x0Aline.bmp\": the name must end in .png, .svg, "
            ".pdf or .csv.\n"},
        MessageRow{"ExportOfAFileWithALineFeed",
                   {"--export", "FOLDER/wave.png", "FOLDER/new\nline.txt"},
                   1,
                   "sinuscribe: Cannot open \"FOLDER/new\\x0Aline.txt\": No such file or directory.\n"},
        MessageRow{
            "CheckOfANameWithControlCharacters",
            {"--check", "FOLDER/tab\there\rand\x1b[2J.txt"},
            1,
            "sinuscribe: Cannot open \"FOLDER/tab\\there\\rand\\x1B[2J.txt\": No such file or directory.\n"},
        MessageRow{"PrintWithNoRuntimeFolderGivesOnlyItsReason",
                   {"--print", "FOLDER/one.txt"},
                   1,
                   "sinuscribe: Cannot print \"FOLDER/one.txt\": no printer is installed.\n"},
        MessageRow{
            "ASizeWithALineFeed",
            {"--export", "FOLDER/wave.png", "--size", "10x\n10", "FOLDER/one.txt"},
            1,
            "sinuscribe: Cannot export to \"FOLDER/wave.png\": the size \"10x\\x0A10\" is not WxH with "
            "each side from 1 to 8192.\n"},
        MessageRow{
            "ASizeWithAnEscapeSequence",
            {"--export", "FOLDER/wave.png", "--size", "10x10\x1b[2J", "FOLDER/one.txt"},
            1,
            "sinuscribe: Cannot export to \"FOLDER/wave.png\": the size \"10x10\\x1B[2J\" is not WxH with "
            "each side from 1 to 8192.\n"},
        MessageRow{"AnUnknownOptionWithLineFeeds",
                   {"--fro\nbni\ncate", "FOLDER/one.txt"},
                   2,
                   "sinuscribe: unknown option '--fro\\x0Abni\\x0Acate'\nTry 'sinuscribe --help'.\n"},
        MessageRow{"AnUnknownOptionWithAC1ControlAndALatin1Byte",
                   {"--a\xC2\x9B"
                    "2J\xE9",
                    "FOLDER/one.txt"},
                   2,
                   "sinuscribe: unknown option '--a\\xC2\\x9B"
                   "2J\\xE9'\nTry 'sinuscribe --help'.\n"},
        MessageRow{"AnUnknownOptionInUtf8StaysReadable",
                   {"--caf\xC3\xA9", "FOLDER/one.txt"},
                   2,
                   "sinuscribe: unknown option '--caf\xC3\xA9'\nTry 'sinuscribe --help'.\n"},
        MessageRow{"CheckOfAFileWhoseFirstReadFails",
                   {"--check", "/proc/self/mem"},
                   1,
                   "sinuscribe: Cannot open \"/proc/self/mem\": Input/output error.\n"},
        MessageRow{"ExportOfAFileWhoseFirstReadFails",
                   {"--export", "FOLDER/wave.png", "/proc/self/mem"},
                   1,
                   "sinuscribe: Cannot open \"/proc/self/mem\": Input/output error.\n"},
        MessageRow{"CheckOfAFileWhoseReadFailsMidway",
                   {"--check", "FOLDER/long.txt"},
                   1,
                   "sinuscribe: Cannot open \"FOLDER/long.txt\": Input/output error.\n",
                   "",
                   kSecondReadFails},
        MessageRow{"ExportOfAFileWhoseReadFailsMidway",
                   {"--export", "FOLDER/wave.csv", "FOLDER/long.txt"},
                   1,
                   "sinuscribe: Cannot open \"FOLDER/long.txt\": Input/output error.\n",
                   "",
                   kSecondReadFails},
        MessageRow{"OneTermIsOneTerm", {"--check", "FOLDER/one.txt"}, 0, "", "Summary: 1 term stored,"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
