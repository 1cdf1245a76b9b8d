#pragma once

#include <afx/core/strings/CString.h>

#include <functional>
#include <vector>

// What the command line asks for, in its Linux form. One parser reads the
// whole line once, by one set of rules: arguments may come in any order, each
// option at most once, an option's value is the argument after it, and "--"
// ends the options. The framework's own options are
//   (nothing)                     File New
//   FILE                          open FILE
//   -p FILE | --print FILE        print FILE on the current printer, then end
//   --print-to PRINTER FILE       the same on the named printer
//   --version | -h | --help       show the version or the usage text, then end
// and Qt's own options (-style, -platform, -display, ...), which go to the
// toolkit, count for none of the rules, and mean nothing to a command that
// opens no window. A program adds its own with AddOption, each with the handler that takes its
// value, and runs its own commands in RunAppCommand.
class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        AppVersion,
        AppHelp,
        AppCommand,
        UsageError
    };

    struct Option {
        enum Kind {
            // What the run does, on the one FILE the line names.
            fileCommand,
            // What the run does, with no other argument beside it.
            standAloneCommand,
            // A detail of the command strCommand names.
            modifier,
        };
        Kind nKind = fileCommand;
        CString strName{};
        // A second, short spelling ("-p"), or empty.
        CString strShortName{};
        // The name of the value the option takes from the next argument, or empty.
        CString strValue{};
        // Its description in the usage text; further lines continue it.
        CString strHelp{};
        // For a modifier, the long name of its command.
        CString strCommand{};
        // What a command sets m_nShellCommand to.
        ShellCommand nShellCommand = AppCommand;
        // Called with the option's value (empty without one) once the whole
        // line is known to be well formed.
        std::function<void(const CString& strValue)> take{};
    };

    CCommandLineInfo();
    virtual ~CCommandLineInfo();
    CCommandLineInfo(const CCommandLineInfo&) = delete;
    CCommandLineInfo& operator=(const CCommandLineInfo&) = delete;

    // Takes the arguments after the program's name. A line that breaks a rule
    // gives UsageError with the reason in m_strError, and no handler runs.
    void ParseArguments(const std::vector<CString>& arguments);

    // The usage text of --help, the application named lpszAppName: the
    // framework's options and the program's, and the rules they are read by.
    CString GetUsage(LPCTSTR lpszAppName) const;

    // Runs the program's own command, for AppCommand; returns the exit status.
    virtual int RunAppCommand();

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    // Qt's options as they were given, each followed by its value, for the
    // QApplication the run makes.
    std::vector<CString> m_toolkitArguments;
    // What is wrong with the command line, for a UsageError.
    CString m_strError;

protected:
    // Adds a program's option; the usage text lists the options in the order
    // they are added, the stand-alone commands last.
    void AddOption(Option option);
    // What the program does, in one sentence under the usage's synopsis.
    void SetDescription(const CString& strDescription) { m_strDescription = strDescription; }

private:
    struct GivenOption {
        size_t nOption;
        CString strValue{};
    };

    const Option* FindOption(const CString& argument, size_t& nOption) const;
    CString FindProblem(const std::vector<GivenOption>& given, const std::vector<CString>& files) const;
    // The options in the usage text's order: the stand-alone commands last.
    std::vector<const Option*> InUsageOrder() const;
    std::string Synopsis(const std::string& app) const;
    std::string OptionList() const;
    std::string Rules() const;

    std::vector<Option> m_options;
    CString m_strDescription;
};
