#include "ExportCommand.h"

#include "CSinuscribeDoc.h"
#include "GraphExport.h"

#include "app/AfxHeadlessSession.h"
#include "files/AfxReplaceFile.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr int LARGEST_EXPORT_SIDE = 8192;

constexpr const char* USAGE = "usage: sinuscribe --export OUT [--size WxH] FILE\n";

struct ExportRequest {
    const char* out = nullptr;
    const char* size = nullptr;
    const char* file = nullptr;
};

int usageError(const std::string& problem)
{
    std::fprintf(stderr, "sinuscribe: %s\n%s", problem.c_str(), USAGE);
    return 2;
}

int failure(const char* path, const std::string& reason)
{
    std::fprintf(stderr, "sinuscribe: Cannot export to \"%s\": %s.\n", path, reason.c_str());
    return 1;
}

// Reads the arguments after the program's name; an empty result means they
// are well formed. Options may come in any order; "--" ends them, so FILE may
// begin with a dash.
std::string readArguments(int argc, char** argv, ExportRequest& request)
{
    bool bOptions = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool bOption = bOptions && argument.size() > 1 && argument[0] == '-';
        if (bOption && argument == "--") {
            bOptions = false;
        } else if (bOption && (argument == "--export" || argument == "--size")) {
            const char*& value = argument == "--export" ? request.out : request.size;
            if (value)
                return std::string(argument) + " is given twice";
            if (i + 1 >= argc)
                return std::string(argument) + " needs a value";
            value = argv[++i];
        } else if (bOption) {
            return "unknown option " + std::string(argument);
        } else if (request.file) {
            return "only one FILE can be exported";
        } else {
            request.file = argv[i];
        }
    }
    if (!request.out)
        return "--export needs OUT";
    if (!request.file)
        return "no FILE to export";
    return {};
}

std::optional<int> sideLength(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1 ||
        value > LARGEST_EXPORT_SIDE)
        return std::nullopt;
    return value;
}

// "WxH", each a whole number from 1 to LARGEST_EXPORT_SIDE.
std::optional<CSize> clientSizeOf(std::string_view text)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> width = sideLength(text.substr(0, x));
    const std::optional<int> height = sideLength(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return CSize(*width, *height);
}

bool sameFile(const char* first, const char* second)
{
    struct stat a {};
    struct stat b {};
    return ::stat(first, &a) == 0 && ::stat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

int RunExportCommand(int argc, char** argv)
{
    ExportRequest request;
    if (const std::string problem = readArguments(argc, argv, request); !problem.empty())
        return usageError(problem);

    GraphExportForm form;
    if (!GraphExportFormOf(CString(request.out), form))
        return failure(request.out, "the name must end in .png, .svg, .pdf or .csv");
    CSize clientSize(DEFAULT_EXPORT_WIDTH, DEFAULT_EXPORT_HEIGHT);
    if (request.size) {
        if (form == GraphExportForm::pdf)
            return failure(request.out,
                           "a PDF is the printed page, laid out on the paper, so --size does not apply");
        const std::optional<CSize> size = clientSizeOf(request.size);
        if (!size)
            return failure(request.out, "the size \"" + std::string(request.size) +
                                            "\" is not WxH with each side from 1 to " +
                                            std::to_string(LARGEST_EXPORT_SIDE));
        clientSize = *size;
    }
    // Replacing the series file with its own export would lose the series.
    if (sameFile(request.out, request.file))
        return failure(request.out, "it is the series file being exported");

    // A limit on file size then fails the write, which cleans up after
    // itself, instead of killing the program with its temporary file left.
    std::signal(SIGXFSZ, SIG_IGN);
    AfxHeadlessSession session;
    const auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnNewDocument();
    if (!doc->OnOpenDocument(request.file))
        return 1;

    CFileException error;
    const BOOL bWritten = AfxReplaceFile(
        request.out,
        [&](const CString& temporaryPath, CString& reason) {
            return WriteGraphExport(*doc, temporaryPath, form, clientSize, reason);
        },
        &error);
    if (!bWritten)
        return failure(request.out, error.m_strReason.str());
    return 0;
}
