#include "ExportCommand.h"
#include "ExportFailure.h"
#include "ThumbnailExport.h"

#include "CSinuscribeDoc.h"
#include "ColumnWorkers.h"
#include "GraphExport.h"
#include "SeriesExporter.h"

#include <afx/core/files/AfxIsSameFile.h>
#include <afx/core/files/AfxReplaceFile.h>
#include <afx/core/strings/AfxQuotedName.h>
#include <afx/ui/app/AfxHeadlessSession.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

constexpr int LARGEST_EXPORT_SIDE = 8192;

int failure(const char* path, const std::string& reason)
{
    return ExportFailure(path, reason);
}

std::optional<int> sideLength(std::string_view digits)
{
    return WholeNumberIn(digits, 1, LARGEST_EXPORT_SIDE);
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

// The scales a PNG may be drawn at: those of the screens sold, and some.
constexpr double SMALLEST_SCALE = 0.5;
constexpr double LARGEST_SCALE = 4.0;

// "S", a decimal number from SMALLEST_SCALE to LARGEST_SCALE.
std::optional<double> scaleOf(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value >= SMALLEST_SCALE && value <= LARGEST_SCALE))
        return std::nullopt;
    return value;
}

// A thread doing work, joined when it goes, or none when no thread can be
// had: the work is then done here.
template <typename Work> std::jthread startedAside(const Work& work)
{
    try {
        return std::jthread(work);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    work();
    return {};
}

int exportGraph(const ExportRequest& request, const GraphExportForm& form, CSize clientSize,
                std::optional<double> scale)
{
    const char* out = request.strOut.GetString();
    // A table draws nothing: it starts neither the toolkit's platform nor its
    // fonts, and makes the column workers only if its columns are many enough
    // to need them, so it takes no more time or memory than the series needs.
    // A drawing makes them before its image takes its memory: on a thread of
    // their own while the series file is read (making fourteen took 0.6 to
    // 0.9 ms, a third of the reading of the full series), all made once it is.
    std::optional<AfxHeadlessSession> session;
    std::jthread workersStarter;
    if (form.bDrawn) {
        session.emplace(CString("Cannot export to ") + AfxQuotedName(out));
        if (!session->IsStarted())
            return failure(out, session->GetStartFailure().str());
        workersStarter = startedAside([] { SharedColumnWorkers().Start(); });
    }
    const auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnNewDocument();
    const BOOL bOpened = doc->OpenDocumentWhole(request.strFile);
    if (workersStarter.joinable())
        workersStarter.join();
    if (!bOpened)
        return 1;

    CFileException error;
    CString notKept;
    const BOOL bWritten = AfxReplaceFile(
        out,
        [&](const CString& temporaryPath, CString& reason) {
            if (scale)
                return form.writeScaled(*doc, temporaryPath, clientSize, *scale, reason);
            return form.write(*doc, temporaryPath, clientSize, reason);
        },
        &error, &notKept);
    if (!bWritten)
        return failure(out, error.m_strReason.str());
    if (!notKept.IsEmpty())
        std::fprintf(stderr, "sinuscribe: Exported to %s, but %s.\n", AfxQuotedName(out).GetString(),
                     notKept.GetString());
    return 0;
}

} // namespace

int RunExportCommand(const ExportRequest& request)
{
    if (request.thumbnail)
        return ExportThumbnail(request);
    const char* out = request.strOut.GetString();
    const GraphExportForm* pForm = FindGraphExportForm(request.strOut);
    if (!pForm)
        return failure(out, "the name must end in " + GraphExportExtensions().str());
    CSize clientSize(DEFAULT_EXPORT_WIDTH, DEFAULT_EXPORT_HEIGHT);
    if (request.size) {
        if (!pForm->bSized)
            return failure(out, "a PDF is the printed page, laid out on the paper, so --size does not apply");
        const std::optional<CSize> size = clientSizeOf(request.size->str());
        if (!size)
            return failure(out, "the size " + AfxQuotedText(request.size->str()).str() +
                                    " is not WxH with each side from 1 to " +
                                    std::to_string(LARGEST_EXPORT_SIDE));
        clientSize = *size;
    }
    std::optional<double> scale;
    if (request.scale) {
        if (!pForm->writeScaled)
            return failure(out, "only a PNG image is drawn on a screen's pixels, so --scale does not apply");
        scale = scaleOf(request.scale->str());
        if (!scale) {
            CString range;
            range.Format("%g to %g", SMALLEST_SCALE, LARGEST_SCALE);
            return failure(out,
                           "the scale \"" + request.scale->str() + "\" is not a number from " + range.str());
        }
    }
    // Replacing the series file with its own export would lose the series.
    if (AfxIsSameFile(out, request.strFile))
        return failure(out, SERIES_FILE_EXPORT_REFUSAL);

    // A limit on file size then fails the write, which cleans up after
    // itself, instead of killing the program with its temporary file left.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return exportGraph(request, *pForm, clientSize, scale);
    } catch (const std::bad_alloc&) {
        return failure(out, "There is not enough memory to export the graph");
    }
}
