/*
 * Checks how a command line becomes a shell command, a file name, an error text and a list of
 * arguments for Qt. ConverterCommandLine adds its options to the framework's table, and their
 * callbacks append to one string, so a test sees which of them ran and in which order. The first
 * suite parses each row in every order of its groups and expects one result, the second mixes Qt's
 * options in at fixed places, and the last tests read the usage text made from the same table.
 * Parsing leaves its results in the object, so each parse gets a new one.
 */
#include <afx/ui/app/CCommandLineInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A second program's command line: a command of its own with a value and a
// modifier, and a stand-alone command.
class ConverterCommandLine : public CCommandLineInfo {
public:
    // The callbacks capture this, so they write to the object built here and are valid only while
    // it lives at the same address.
    ConverterCommandLine()
    {
        using enum Option::Kind;
        SetDescription("Converts drawings.");
        AddOption({.nKind = fileCommand,
                   .strName = "--convert",
                   .strValue = "OUT",
                   .strHelp = "convert FILE into OUT",
                   .take = [this](const CString& out) { m_strTaken += "convert " + out + ";"; }});
        // strCommand ties the modifier to --convert: without that command the line is an error,
        // and the usage text shows it in brackets beside the command. The line break in the help
        // text starts a second line, which the usage test expects indented to the help column.
        AddOption({.nKind = modifier,
                   .strName = "--quality",
                   .strShortName = "-q",
                   .strValue = "Q",
                   .strHelp = "the quality of the conversion\nfrom 1 to 9",
                   .strCommand = "--convert",
                   .take = [this](const CString& quality) { m_strTaken += "quality " + quality + ";"; }});
        AddOption({.nKind = standAloneCommand,
                   .strName = "--list",
                   .strHelp = "list the forms",
                   .take = [this](const CString&) { m_strTaken += "list;"; }});
    }

    // What the callbacks took, in the order they were called, each entry ended by a semicolon.
    CString m_strTaken;
};

// One command line, split into parts that may change places, and the result expected for every
// arrangement. An option and its value form one group, such as "-q" and "7", because separating
// them would change the meaning.
struct ParseRow {
    const char* name;
    // Runs of arguments that belong together, tried in every order.
    std::vector<std::vector<std::string>> groups;
    // Arguments that stay after them all (an option missing its value, "--").
    std::vector<std::string> tail;
    CCommandLineInfo::ShellCommand command;
    // The expected file, callback record and error text are compared whole. In the rows that
    // expect a usage error the first two are empty, even where the line names a file or a valid
    // option, so a rejected line must leave no partial result and run no callback.
    const char* file;
    const char* taken;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ParseRow& row, std::ostream* os)
{
    *os << row.name;
}

class CommandLineInAnyOrder : public ::testing::TestWithParam<ParseRow> {};

TEST_P(CommandLineInAnyOrder, GivesTheSameResult)
{
    const ParseRow& row = GetParam();
    // Holds indices into the groups, starting in ascending order. std::next_permutation returns
    // false once it wraps round to that order, so starting sorted is what makes the loop visit
    // every arrangement: three groups give 3! = 6 parses.
    std::vector<size_t> order(row.groups.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The body runs before the first permutation is asked for, so a row without groups is still
    // parsed once, with just its tail.
    do {
        std::vector<CString> arguments;
        std::string shown;
        for (size_t group : order) {
            for (const std::string& argument : row.groups[group])
                arguments.emplace_back(argument);
        }
        // The tail is added after the permuted groups because its meaning depends on being last:
        // "--print-to" followed by "a.txt" would take the file name as its value, and "--" changes
        // how whatever follows it is read.
        arguments.insert(arguments.end(), row.tail.begin(), row.tail.end());
        for (const CString& argument : arguments)
            shown += " " + argument.str();
        // Adds the exact order of the arguments to a failure message, since the row's name alone
        // does not tell which arrangement failed.
        SCOPED_TRACE(shown);

        ConverterCommandLine commandLine;
        commandLine.ParseArguments(arguments);
        EXPECT_EQ(commandLine.m_nShellCommand, row.command);
        EXPECT_EQ(commandLine.m_strFileName, CString(row.file));
        EXPECT_EQ(commandLine.m_strTaken, CString(row.taken));
        EXPECT_EQ(commandLine.m_strError, CString(row.error));
    } while (std::next_permutation(order.begin(), order.end()));
}

using Command = CCommandLineInfo::ShellCommand;

// The expected texts hold for every order, which fixes more than the rules themselves. "convert
// b.out;quality 7;" must come out even when "-q 7" stands first, so callbacks follow the command
// and then its modifier, not the order typed. Errors use the long name: "-p" with "--print" is
// reported as '--print' given twice. Where two options clash, the one named does not depend on the
// order either: '--help' is blamed beside '--list' both ways round. A value is taken as it stands,
// so "--convert --list" converts into a file called "--list".
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLineInAnyOrder,
    ::testing::Values(
        ParseRow{"Nothing", {}, {}, Command::FileNew, "", "", ""},
        ParseRow{"AFile", {{"a.txt"}}, {}, Command::FileOpen, "a.txt", "", ""},
        ParseRow{"ALoneDashIsAFile", {{"-"}}, {}, Command::FileOpen, "-", "", ""},
        ParseRow{"PrintAFile", {{"-p"}, {"a.txt"}}, {}, Command::FilePrint, "a.txt", "", ""},
        ParseRow{"ProgramCommandWithItsModifier",
                 {{"--convert", "b.out"}, {"-q", "7"}, {"a.txt"}},
                 {},
                 Command::AppCommand,
                 "a.txt",
                 "convert b.out;quality 7;",
                 ""},
        ParseRow{"ValueThatLooksLikeAnOption",
                 {{"--convert", "--list"}, {"a.txt"}},
                 {},
                 Command::AppCommand,
                 "a.txt",
                 "convert --list;",
                 ""},
        ParseRow{"StandAloneProgramCommand", {{"--list"}}, {}, Command::AppCommand, "", "list;", ""},
        ParseRow{"ShortHelp", {{"-h"}}, {}, Command::AppHelp, "", "", ""},
        ParseRow{"AfterDashDashOptionsAreFiles", {}, {"--", "--list"}, Command::FileOpen, "--list", "", ""},
        ParseRow{"UnknownOption",
                 {{"--frobnicate"}, {"a.txt"}},
                 {},
                 Command::UsageError,
                 "",
                 "",
                 "unknown option '--frobnicate'"},
        ParseRow{"TwoFiles",
                 {{"a.txt"}, {"b.txt"}},
                 {},
                 Command::UsageError,
                 "",
                 "",
                 "only one file may be named"},
        ParseRow{"OptionTwiceUnderItsTwoNames",
                 {{"-p"}, {"--print"}, {"a.txt"}},
                 {},
                 Command::UsageError,
                 "",
                 "",
                 "option '--print' is given twice"},
        ParseRow{"TwoCommands",
                 {{"--print"}, {"--convert", "b.out"}, {"a.txt"}},
                 {},
                 Command::UsageError,
                 "",
                 "",
                 "options '--print' and '--convert' cannot be combined"},
        ParseRow{"ModifierWithoutItsCommand",
                 {{"-q", "3"}, {"--print"}, {"a.txt"}},
                 {},
                 Command::UsageError,
                 "",
                 "",
                 "option '--quality' needs '--convert'"},
        ParseRow{"StandAloneWithAFile",
                 {{"--version"}, {"a.txt"}},
                 {},
                 Command::UsageError,
                 "",
                 "",
                 "option '--version' takes no other arguments"},
        ParseRow{"TwoStandAlones",
                 {{"--list"}, {"--help"}},
                 {},
                 Command::UsageError,
                 "",
                 "",
                 "option '--help' takes no other arguments"},
        ParseRow{"CommandWithoutItsFile",
                 {{"--convert", "b.out"}},
                 {},
                 Command::UsageError,
                 "",
                 "",
                 "option '--convert' needs a FILE"},
        ParseRow{"OptionWithoutItsValue",
                 {{"a.txt"}},
                 {"--print-to"},
                 Command::UsageError,
                 "",
                 "",
                 "option '--print-to' needs PRINTER"}),
    [](const auto& info) { return std::string(info.param.name); });

// Like ParseRow, but the arguments are parsed just in the order given, since the place of Qt's
// options among the others is part of each case.
struct ToolkitRow {
    const char* name;
    std::vector<std::string> arguments;
    Command command;
    const char* file;
    const char* taken;
    // Qt's arguments, each followed by a blank.
    const char* toolkit;
    const char* error;
};

void PrintTo(const ToolkitRow& row, std::ostream* os)
{
    *os << row.name;
}

class ToolkitOptions : public ::testing::TestWithParam<ToolkitRow> {};

// Qt's options go to the toolkit, wherever they stand among the program's, and
// take no part in the program's rules.
TEST_P(ToolkitOptions, GoToTheToolkit)
{
    const ToolkitRow& row = GetParam();
    ConverterCommandLine commandLine;
    // Builds the CString vector that ParseArguments takes from the row's standard strings, one
    // conversion for each element.
    commandLine.ParseArguments(std::vector<CString>(row.arguments.begin(), row.arguments.end()));
    std::string toolkit;
    // Joins the arguments in the order they were kept, so the comparison also covers their order
    // and any repeats.
    for (const CString& argument : commandLine.m_toolkitArguments)
        toolkit += argument.str() + " ";
    EXPECT_EQ(commandLine.m_nShellCommand, row.command);
    EXPECT_EQ(commandLine.m_strFileName, CString(row.file));
    EXPECT_EQ(commandLine.m_strTaken, CString(row.taken));
    EXPECT_EQ(toolkit, row.toolkit);
    EXPECT_EQ(commandLine.m_strError, CString(row.error));
}

// An option of Qt's that needs a value takes the next argument with it: "-style fusion a.txt"
// passes on two arguments and leaves "a.txt" as the file. Such options do not count against the
// program's rules, so "--list" still stands alone beside "-platform offscreen", and "-style" may
// come twice. The program's own reading comes first, though: after "--" or as the value of
// "--convert", "-reverse" is an ordinary word. "--style=fusion" is passed on as one argument,
// while "-platform=xcb" is unknown. In the error rows nothing is passed on.
INSTANTIATE_TEST_SUITE_P(
    Rules, ToolkitOptions,
    ::testing::Values(
        ToolkitRow{"StyleBeforeTheFile",
                   {"-style", "fusion", "a.txt"},
                   Command::FileOpen,
                   "a.txt",
                   "",
                   "-style fusion ",
                   ""},
        ToolkitRow{"TwoDashesAndAnAttachedValue",
                   {"a.txt", "--style=fusion"},
                   Command::FileOpen,
                   "a.txt",
                   "",
                   "--style=fusion ",
                   ""},
        ToolkitRow{"FlagsAndValuesMixed",
                   {"-reverse", "a.txt", "-display", ":1", "--platform", "xcb"},
                   Command::FileOpen,
                   "a.txt",
                   "",
                   "-reverse -display :1 --platform xcb ",
                   ""},
        ToolkitRow{"TheSameOptionTwiceIsQtsToSettle",
                   {"-style", "a", "-style", "b"},
                   Command::FileNew,
                   "",
                   "",
                   "-style a -style b ",
                   ""},
        ToolkitRow{"BesideAStandAloneCommand",
                   {"--list", "-platform", "offscreen"},
                   Command::AppCommand,
                   "",
                   "list;",
                   "-platform offscreen ",
                   ""},
        ToolkitRow{"BesideAProgramCommand",
                   {"--convert", "b.out", "-session", "s1", "a.txt"},
                   Command::AppCommand,
                   "a.txt",
                   "convert b.out;",
                   "-session s1 ",
                   ""},
        ToolkitRow{"AfterDashDashIsAFile", {"--", "-reverse"}, Command::FileOpen, "-reverse", "", "", ""},
        ToolkitRow{"AsAnOptionsValueIsTheValue",
                   {"--convert", "-reverse", "a.txt"},
                   Command::AppCommand,
                   "a.txt",
                   "convert -reverse;",
                   "",
                   ""},
        ToolkitRow{"WithoutItsValue",
                   {"a.txt", "-style"},
                   Command::UsageError,
                   "",
                   "",
                   "",
                   "option '-style' needs STYLE"},
        ToolkitRow{"AttachedValueOnlyWhereQtTakesOne",
                   {"-platform=xcb"},
                   Command::UsageError,
                   "",
                   "",
                   "",
                   "unknown option '-platform=xcb'"},
        ToolkitRow{"AnythingElseStillUnknown",
                   {"-stile", "fusion"},
                   Command::UsageError,
                   "",
                   "",
                   "",
                   "unknown option '-stile'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The usage text lists every option of the table once, the program's among the
// framework's, and names the application it is given.
TEST(CommandLineUsage, ListsEveryOptionAndTheApplication)
{
    const ConverterCommandLine commandLine;
    const std::string usage = commandLine.GetUsage("converter").str();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the usage line.
    EXPECT_EQ(usage.rfind("Usage: converter [FILE]\n", 0), 0u) << usage;
    // Each piece begins and ends with a line break, so it matches whole lines and also fixes the
    // spacing of the columns. The stand-alone options share one line, where the program's "--list"
    // follows the framework's.
    for (const char* line :
         {"\n       converter --convert OUT [--quality Q] FILE\n",
          "\n       converter --version | -h | --help | --list\n", "\nConverts drawings.\n",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one entry of two lines
          "\n  -q, --quality Q          the quality of the conversion\n"
          "                           from 1 to 9\n",
          "\n  --list                   list the forms\n",
          "\n  -h, --help               show this help and end\n"})
        EXPECT_NE(usage.find(line), std::string::npos) << line << " in\n" << usage;
}

// The framework's own usage text names the framework's options only.
TEST(CommandLineUsage, FrameworkAloneNamesItsOwnOptions)
{
    const CCommandLineInfo commandLine;
    const std::string usage = commandLine.GetUsage("plain").str();
    std::vector<std::string> options;
    // An option's entry starts with a line break, two blanks and a dash. The match begins at the
    // line break, so at + 3 is the dash, and the piece runs up to the next blank. The line "  -h,
    // --help" therefore gives "-h,", with its comma, while an option without a short name gives
    // its long one. Searching on from at + 1 steps past the current match.
    for (size_t at = usage.find("\n  -"); at != std::string::npos; at = usage.find("\n  -", at + 1))
        options.push_back(usage.substr(at + 3, usage.find(' ', at + 3) - at - 3));
    EXPECT_EQ(options, (std::vector<std::string>{"-p,", "--print-to", "--version", "-h,", "--"}));
}

} // namespace
