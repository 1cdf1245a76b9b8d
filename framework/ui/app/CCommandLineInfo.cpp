#include "app/CCommandLineInfo.h"

const char* const AfxCommandLineUsage =
    "Usage: sinuscribe [FILE]\n"
    "       sinuscribe -p FILE | --print FILE\n"
    "       sinuscribe --print-to PRINTER FILE\n"
    "       sinuscribe --export OUT [--size WxH] FILE\n"
    "       sinuscribe --check FILE\n"
    "       sinuscribe --version | --help\n"
    "\n"
    "Plots the truncated Fourier series of a series data file.\n"
    "\n"
    "  FILE                     open FILE in the main window\n"
    "  -p, --print FILE         print FILE on the default printer without a dialog\n"
    "  --print-to PRINTER FILE  print FILE on PRINTER without a dialog\n"
    "  --export OUT FILE        draw FILE's graph into OUT (.png, .svg, .pdf or .csv)\n"
    "  --size WxH               the client area an export is drawn for (default 640x480)\n"
    "  --check FILE             tell how FILE is read: header, terms, fields cut short\n"
    "  --version                show the version and end\n"
    "  --help                   show this help and end\n"
    "  --                       end of options: what follows is a file name\n";

void CCommandLineInfo::ParseArguments(const std::vector<CString>& arguments)
{
    m_nShellCommand = FileNew;
    std::vector<CString> files;
    bool optionsEnded = false;
    auto fail = [this](const CString& error) {
        m_nShellCommand = UsageError;
        m_strError = error;
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i].str();
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            files.push_back(arguments[i]);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--version" || argument == "--help") {
            if (arguments.size() != 1)
                return fail(CString(argument + " takes no other arguments"));
            m_nShellCommand = argument == "--version" ? AppVersion : AppHelp;
            return;
        } else if (argument == "-p" || argument == "--print") {
            if (m_nShellCommand != FileNew)
                return fail("only one print option may be given");
            m_nShellCommand = FilePrint;
        } else if (argument == "--print-to") {
            if (m_nShellCommand != FileNew)
                return fail("only one print option may be given");
            if (i + 1 >= arguments.size())
                return fail("--print-to needs a printer and a file");
            m_nShellCommand = FilePrintTo;
            m_strPrinterName = arguments[++i];
        } else {
            return fail(CString("unknown option '" + argument + "'"));
        }
    }

    if (files.size() > 1)
        return fail("only one file may be named");
    if (files.empty()) {
        if (m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo)
            return fail("nothing to print: name a file");
        return;
    }
    m_strFileName = files.front();
    if (m_nShellCommand == FileNew)
        m_nShellCommand = FileOpen;
}
