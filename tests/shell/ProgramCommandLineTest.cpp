#include "TemporaryFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CommandLineRow {
    const char* name;
    std::vector<std::string> arguments; // "FILE" stands for a readable series, "MISSING" for none
    int exitCode;
    const char* stdoutHas;
    const char* stderrHas;
};

void PrintTo(const CommandLineRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProgramCommandLine : public ::testing::TestWithParam<CommandLineRow> {};

// The program itself, without a display: what ends without a window ends, with
// its status and its one line, and never waits on a box no one can answer.
TEST_P(ProgramCommandLine, EndsWithItsStatusAndSaysWhy)
{
    TemporaryFolder folder;
    const std::string series = folder.write("square.txt", "FOURIER\n1 50 0\n");
    QStringList arguments;
    for (const std::string& argument : GetParam().arguments) {
        if (argument == "FILE")
            arguments << QString::fromStdString(series);
        else if (argument == "MISSING")
            arguments << QString::fromStdString(folder.pathOf("missing.txt"));
        else
            arguments << QString::fromStdString(argument);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.path()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(SINUSCRIBE_PROGRAM, arguments);
    ASSERT_TRUE(program.waitForFinished(20000)) << "the program ended";
    EXPECT_EQ(program.exitCode(), GetParam().exitCode);
    EXPECT_TRUE(program.readAllStandardOutput().contains(GetParam().stdoutHas));
    EXPECT_TRUE(program.readAllStandardError().contains(GetParam().stderrHas));
}

INSTANTIATE_TEST_SUITE_P(
    WithoutAWindow, ProgramCommandLine,
    ::testing::Values(CommandLineRow{"Version", {"--version"}, 0, "sinuscribe 1.0.0.1", ""},
                      CommandLineRow{"Help", {"--help"}, 0, "--print-to PRINTER FILE", ""},
                      CommandLineRow{
                          "UnknownOption", {"--frobnicate"}, 2, "", "unknown option '--frobnicate'"},
                      CommandLineRow{"TwoFiles", {"FILE", "FILE"}, 2, "", "only one file"},
                      CommandLineRow{"PrintWithoutFile", {"--print"}, 2, "", "nothing to print"},
                      CommandLineRow{"UnreadableFile", {"MISSING"}, 1, "", "missing.txt"},
                      CommandLineRow{"PrintToAnUnknownPrinter",
                                     {"--print-to", "No Such Printer", "FILE"},
                                     1,
                                     "",
                                     "square.txt\": there is no printer named \"No Such Printer\"."},
                      CommandLineRow{"DashDashEndsOptions", {"--", "--version"}, 1, "", "--version"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
