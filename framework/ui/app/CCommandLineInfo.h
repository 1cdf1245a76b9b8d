#pragma once

#include "strings/CString.h"

#include <vector>

// What the command line asks for, in its Linux form (options begin with '-',
// "--" ends them):
//   (nothing)                     File New
//   FILE                          open FILE
//   -p FILE | --print FILE        print FILE on the current printer, then end
//   --print-to PRINTER FILE       the same on the named printer
//   --version | --help
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, AppVersion, AppHelp, UsageError };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // Takes the arguments after the program's name.
    virtual void ParseArguments(const std::vector<CString>& arguments);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    // What is wrong with the command line, for a UsageError.
    CString m_strError;
};

// The usage text of --help.
extern const char* const AfxCommandLineUsage;
