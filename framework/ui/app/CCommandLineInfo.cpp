/*
 * Parses the program's arguments against a table of options and writes the usage text from the
 * same table. ParseArguments gathers options and file names in one pass, sorts the options into
 * table order, lets FindProblem judge the combination, and only then sets the command and hands
 * out the values. A problem at any stage ends in UsageError with its text. Options must be added
 * before parsing, since a given option is remembered by its index in the table.
 */
#include "CCommandLineInfo.h"

#include <afx/core/strings/AfxQuotedName.h>
#include <afx/ui/app/AfxToolkitOptions.h>

#include <algorithm>
#include <string>

namespace {

// These lines are already broken by hand, so Rules passes only its own sentence through wrapped.
constexpr char orderRules[] = "Arguments may come in any order: options before or after FILE. Each option\n"
                              "is given once at most, and one that takes a value takes the argument after\n"
                              "it, whatever that begins with. \"--\" ends the options: every argument after\n"
                              "it is FILE, even one that begins with \"-\".\n"
                              "Qt's options work as in any Qt program: -style, -platform, -display, ...\n";

// "a, b and c", or with another last joint.
std::string listed(const std::vector<std::string>& names, const char* lastJoint = " and ")
{
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? lastJoint : ", ") + names[i];
    return list;
}

// The text broken into lines of at most 78 characters at its blanks.
std::string wrapped(const std::string& text)
{
    std::string lines;
    size_t lineStart = 0;
    size_t wordStart = 0;
    while (wordStart < text.size()) {
        size_t wordEnd = text.find(' ', wordStart);
        if (wordEnd == std::string::npos)
            wordEnd = text.size();
        // wordEnd - lineStart is the line's length with this word on it. In the rule for the
        // built-in options the second "--help" would end at 83, so it starts a new line. A word
        // too long for any line stays where it is when it already begins one, as a break would
        // gain nothing.
        if (wordEnd - lineStart > 78 && wordStart > lineStart) {
            lines += "\n";
            lineStart = wordStart;
        } else if (wordStart > lineStart) {
            lines += " ";
        }
        lines += text.substr(wordStart, wordEnd - wordStart);
        wordStart = wordEnd + 1;
    }
    return lines + "\n";
}

bool looksLikeOption(const CString& argument)
{
    // A lone "-" is no option and so counts as a file name.
    return argument.GetLength() > 1 && argument.str()[0] == '-';
}

CString quoted(const CString& name)
{
    return AfxQuotedText(name.str(), '\'');
}

// The option as the list of options shows it: "-p, --print FILE".
std::string optionListName(const CCommandLineInfo::Option& option)
{
    std::string name = option.strShortName.IsEmpty() ? "" : option.strShortName.str() + ", ";
    name += option.strName.str();
    if (!option.strValue.IsEmpty())
        name += " " + option.strValue.str();
    if (option.nKind == CCommandLineInfo::Option::fileCommand)
        name += " FILE";
    return name;
}

} // namespace

CCommandLineInfo::CCommandLineInfo()
{
    using enum Option::Kind;
    // The order here is the order in which FindProblem looks at the options and the help lists
    // them.
    m_options = {
        {.nKind = fileCommand,
         .strName = "--print",
         .strShortName = "-p",
         .strHelp = "print FILE on the default printer without a dialog",
         .nShellCommand = FilePrint},
        {.nKind = fileCommand,
         .strName = "--print-to",
         .strValue = "PRINTER",
         .strHelp = "print FILE on PRINTER without a dialog",
         .nShellCommand = FilePrintTo,
         .take = [this](const CString& strPrinter) { m_strPrinterName = strPrinter; }},
        {.nKind = standAloneCommand,
         .strName = "--version",
         .strHelp = "show the version and end",
         .nShellCommand = AppVersion},
        {.nKind = standAloneCommand,
         .strName = "--help",
         .strShortName = "-h",
         .strHelp = "show this help and end",
         .nShellCommand = AppHelp},
    };
}

CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::AddOption(Option option)
{
    m_options.push_back(std::move(option));
}

int CCommandLineInfo::RunAppCommand()
{
    return 1;
}

const CCommandLineInfo::Option* CCommandLineInfo::FindOption(const CString& argument, size_t& nOption) const
{
    // nOption is the caller's variable, so on a miss it is left at the table's size, an index that
    // no given option has.
    for (nOption = 0; nOption < m_options.size(); ++nOption) {
        const Option& option = m_options[nOption];
        if (argument == option.strName || (!option.strShortName.IsEmpty() && argument == option.strShortName))
            return &option;
    }
    return nullptr;
}

void CCommandLineInfo::ParseArguments(const std::vector<CString>& arguments)
{
    // The results of an earlier parse are dropped first, so one object can parse again.
    m_nShellCommand = FileNew;
    m_strFileName.Empty();
    m_strPrinterName.Empty();
    m_toolkitArguments.clear();
    m_strError.Empty();

    std::vector<GivenOption> given;
    std::vector<CString> files;
    bool bOptionsEnded = false;
    CString problem;
    // The loop ends once problem is set, so of several bad arguments the leftmost is reported.
    for (size_t i = 0; i < arguments.size() && problem.IsEmpty(); ++i) {
        const CString& argument = arguments[i];
        // This test comes before the one for "--", so a second "--" is a file name.
        if (bOptionsEnded || !looksLikeOption(argument)) {
            files.push_back(argument);
            continue;
        }
        if (argument.str() == "--") {
            bOptionsEnded = true;
            continue;
        }
        size_t nOption = 0;
        const Option* pOption = FindOption(argument, nOption);
        const char* pMissingValue = nullptr;
        // The program's own table is asked first, so an option in it wins over a toolkit option of
        // the same spelling.
        if (const size_t nToolkit = pOption ? 0 : AfxMatchToolkitOption(arguments, i, &pMissingValue)) {
            if (pMissingValue) {
                problem = "option " + quoted(argument) + " needs " + pMissingValue;
                continue;
            }
            m_toolkitArguments.insert(m_toolkitArguments.end(), arguments.begin() + static_cast<long>(i),
                                      arguments.begin() + static_cast<long>(i + nToolkit));
            // The loop's own ++i moves past the last argument taken: with 2 taken at i = 2, i
            // becomes 3 here and 4 on the next round.
            i += nToolkit - 1;
            continue;
        }
        // Both spellings share one index, so "-p" followed by "--print" counts as given twice.
        const bool bGiven = std::any_of(given.begin(), given.end(), [nOption](const GivenOption& option) {
            return option.nOption == nOption;
        });
        // The order of the tests matters: pOption must be known before it is read, and a value
        // must exist before ++i takes it. The value is not examined, so "--print-to --help" names
        // a printer "--help".
        if (!pOption)
            problem = "unknown option " + quoted(argument);
        else if (bGiven)
            problem = "option " + quoted(pOption->strName) + " is given twice";
        else if (!pOption->strValue.IsEmpty() && i + 1 >= arguments.size())
            problem = "option " + quoted(pOption->strName) + " needs " + pOption->strValue;
        else
            given.push_back({nOption, pOption->strValue.IsEmpty() ? CString() : arguments[++i]});
    }
    // The rules about the whole line look at the options in the table's order,
    // so the reason does not depend on the order the arguments came in.
    std::sort(given.begin(), given.end(),
              [](const GivenOption& a, const GivenOption& b) { return a.nOption < b.nOption; });
    // The rules about the whole line apply only when each argument was good by itself; an earlier
    // problem is kept.
    if (problem.IsEmpty())
        problem = FindProblem(given, files);
    // No callback has run and no file name is set by now, so clearing Qt's arguments leaves
    // nothing of a refused line but its error.
    if (!problem.IsEmpty()) {
        m_toolkitArguments.clear();
        m_nShellCommand = UsageError;
        m_strError = problem;
        return;
    }

    // A file alone means FileOpen. A command below replaces that but keeps the name: "-p a.txt"
    // ends as FilePrint with "a.txt".
    if (!files.empty()) {
        m_strFileName = files.front();
        m_nShellCommand = FileOpen;
    }
    for (const GivenOption& option : given) {
        const Option& known = m_options[option.nOption];
        // A modifier leaves the command as it is. FindProblem has let at most one command through,
        // so none overwrites another here.
        if (known.nKind != Option::modifier)
            m_nShellCommand = known.nShellCommand;
        if (known.take)
            known.take(option.strValue);
    }
}

// Returns the text of the first rule broken, or an empty string. The command is found in a loop of
// its own before the modifiers are checked, because a modifier may stand ahead of its command in
// the table.
CString CCommandLineInfo::FindProblem(const std::vector<GivenOption>& given,
                                      const std::vector<CString>& files) const
{
    const Option* pCommand = nullptr;
    for (const GivenOption& option : given) {
        const Option& known = m_options[option.nOption];
        // The option counts itself: "--help" alone makes 1 and passes, "--help a.txt" makes 2 and
        // is refused. Qt's options are in neither list, so they may go with it.
        if (known.nKind == Option::standAloneCommand && given.size() + files.size() > 1)
            return "option " + quoted(known.strName) + " takes no other arguments";
        if (known.nKind == Option::modifier)
            continue;
        if (pCommand)
            return "options " + quoted(pCommand->strName) + " and " + quoted(known.strName) +
                   " cannot be combined";
        pCommand = &known;
    }
    for (const GivenOption& option : given) {
        const Option& known = m_options[option.nOption];
        // With no command given, a modifier fails here too, and the message names the command it
        // belongs to.
        if (known.nKind == Option::modifier && (!pCommand || pCommand->strName != known.strCommand))
            return "option " + quoted(known.strName) + " needs " + quoted(known.strCommand);
    }
    if (files.size() > 1)
        return "only one file may be named";
    if (pCommand && pCommand->nKind == Option::fileCommand && files.empty())
        return "option " + quoted(pCommand->strName) + " needs a FILE";
    return CString();
}

CString CCommandLineInfo::GetUsage(LPCTSTR lpszAppName) const
{
    // Each part ends its own last line, so the "\n" put before the next one leaves a blank line
    // between them. A null name is taken as empty.
    std::string usage = Synopsis(lpszAppName ? lpszAppName : "");
    if (!m_strDescription.IsEmpty())
        usage += "\n" + m_strDescription.str() + "\n";
    return CString(usage + "\n" + OptionList() + "\n" + Rules());
}

// Goes through the table twice, stand-alone commands last, so an option added after "--help" is
// still listed before it. The pointers lead into m_options and hold only until that changes.
std::vector<const CCommandLineInfo::Option*> CCommandLineInfo::InUsageOrder() const
{
    std::vector<const Option*> options;
    for (const bool bStandAlone : {false, true}) {
        for (const Option& option : m_options) {
            if ((option.nKind == Option::standAloneCommand) == bStandAlone)
                options.push_back(&option);
        }
    }
    return options;
}

// "Usage: app [FILE]", then a line for each command that takes FILE, with its
// modifiers, and one for the stand-alone commands, each spelling of an option
// named. The program's manual page takes its synopsis from these lines.
std::string CCommandLineInfo::Synopsis(const std::string& app) const
{
    std::string synopsis = "Usage: " + app + " [FILE]\n";
    // Seven blanks, so that the program's name lines up under the one in the first line.
    const std::string indent(std::string("Usage: ").size(), ' ');
    std::string standAlone;
    for (const Option& command : m_options) {
        if (command.nKind == Option::standAloneCommand) {
            // Gathered during the loop and written after it; the built-in options give "--version
            // | -h | --help".
            standAlone += standAlone.empty() ? "" : " | ";
            if (!command.strShortName.IsEmpty())
                standAlone += command.strShortName.str() + " | ";
            standAlone += command.strName.str();
        }
        if (command.nKind != Option::fileCommand)
            continue;
        // What follows the option's name is built once and used for both spellings: "-p FILE |
        // --print FILE".
        std::string arguments = command.strValue.IsEmpty() ? "" : " " + command.strValue.str();
        for (const Option& modifier : m_options) {
            if (modifier.nKind == Option::modifier && modifier.strCommand == command.strName)
                arguments += " [" + modifier.strName.str() +
                             (modifier.strValue.IsEmpty() ? "" : " " + modifier.strValue.str()) + "]";
        }
        arguments += " FILE";
        synopsis += indent + app + " ";
        if (!command.strShortName.IsEmpty())
            synopsis += command.strShortName.str() + arguments + " | ";
        synopsis += command.strName.str() + arguments + "\n";
    }
    if (!standAlone.empty())
        synopsis += indent + app + " " + standAlone + "\n";
    return synopsis;
}

// FILE, every option and "--", each with its description in one column.
std::string CCommandLineInfo::OptionList() const
{
    std::vector<std::pair<std::string, std::string>> rows{{"FILE", "open FILE in the main window"}};
    for (const Option* pOption : InUsageOrder())
        rows.emplace_back(optionListName(*pOption), pOption->strHelp.str());
    rows.emplace_back("--", "end of options: what follows is FILE");
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    // Two blanks before the name and two after the longest one. With the built-in options alone
    // the longest is "--print-to PRINTER FILE", 23 characters, so descriptions begin after 27.
    const std::string column(width + 4, ' ');
    std::string list;
    for (const auto& [name, help] : rows) {
        list += "  " + name + std::string(width + 2 - name.size(), ' ');
        // A line break within a description is followed by blanks up to the column, so its next
        // line stays aligned.
        for (const char c : help)
            list += c == '\n' ? "\n" + column : std::string(1, c);
        list += "\n";
    }
    return list;
}

std::string CCommandLineInfo::Rules() const
{
    std::vector<std::string> commands;
    std::vector<std::string> standAlone;
    for (const Option* pOption : InUsageOrder()) {
        // Modifiers are left out, since they go along with a command and do not count towards the
        // limit of one.
        if (pOption->nKind != Option::modifier)
            commands.push_back(pOption->strName.str());
        if (pOption->nKind == Option::standAloneCommand)
            standAlone.push_back(pOption->strName.str());
    }
    std::string oneCommand = "One command at most: " + listed(commands, " or ");
    if (!standAlone.empty())
        oneCommand += "; " + listed(standAlone) + " stand alone";
    return orderRules + wrapped(oneCommand + ".");
}
