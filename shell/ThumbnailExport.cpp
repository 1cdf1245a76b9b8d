#include "ThumbnailExport.h"

#include "ExportFailure.h"
#include "GraphThumbnail.h"

#include "CSinuscribeDoc.h"
#include "SeriesExporter.h"

#include <afx/core/files/AfxIsSameFile.h>
#include <afx/core/files/AfxReadDeadline.h>
#include <afx/core/files/AfxReplaceFile.h>
#include <afx/core/strings/AfxQuotedName.h>
#include <afx/ui/app/AfxHeadlessSession.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

// How long the file is read at most. A file of the table's full 8192 terms is
// read in well under a tenth of that; what takes longer is a file of mostly
// blank lines or spaces, hundreds of megabytes, which holds no picture worth
// waiting for. The rest of the two seconds a file manager may be kept waiting
// is the toolkit's start and the drawing.
constexpr std::chrono::milliseconds THUMBNAIL_READING_TIME(1500);

bool hasTermOfPositiveFrequency(const CSinuscribeDoc& doc)
{
    return std::any_of(doc.m_terms, doc.m_terms + doc.m_nTerms,
                       [](const SeriesTerm& term) { return term.frequency > 0.0; });
}

// Why doc, just read, gives no curve to draw, or nothing when it does.
std::optional<std::string> noCurveReason(const CSinuscribeDoc& doc)
{
    if (const CString note = doc.GetNoSeriesNote(); !note.IsEmpty())
        return note.str();
    if (!hasTermOfPositiveFrequency(doc))
        return doc.GetTitle().str() + " has no term of positive frequency, so no curve to draw";
    return std::nullopt;
}

int exportThumbnail(const ExportRequest& request, int nSide)
{
    const char* out = request.strOut.GetString();
    // Only the series file's reading is cut short, never the writing.
    std::optional<AfxReadDeadline> deadline(std::in_place, THUMBNAIL_READING_TIME);
    // The picture has no text, so a sandbox without a font configuration
    // (GNOME's for thumbnailers) is no reason to make none.
    const AfxHeadlessSession session(CString("Cannot export to ") + AfxQuotedName(out),
                                     AfxHeadlessSession::Text::none);
    if (!session.IsStarted())
        return ExportFailure(out, session.GetStartFailure().str());
    const auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnNewDocument();
    const BOOL bOpened = doc->OpenDocumentWhole(request.strFile);
    const bool bCutShort = deadline->HasPassed();
    deadline.reset();
    if (bCutShort)
        return ExportFailure(out, doc->GetTitle().str() + " takes longer to read than a thumbnail may wait");
    if (!bOpened)
        return 1;
    if (const std::optional<std::string> reason = noCurveReason(*doc))
        return ExportFailure(out, *reason);

    // What of an old OUT's attributes could not be kept is no concern of a
    // thumbnail's, which the file manager moves into its own cache.
    CFileException error;
    if (!AfxReplaceFile(
            out,
            [&](const CString& temporaryPath, CString& reason) {
                return WriteGraphThumbnail(*doc, temporaryPath, nSide, reason);
            },
            &error))
        return ExportFailure(out, error.m_strReason.str());
    return 0;
}

} // namespace

int ExportThumbnail(const ExportRequest& request)
{
    const char* out = request.strOut.GetString();
    if (request.size)
        return ExportFailure(out, "a thumbnail is drawn at --thumbnail's side, so --size does not apply");
    if (request.scale)
        return ExportFailure(out, "a thumbnail is drawn at --thumbnail's side, so --scale does not apply");
    const std::optional<int> side = WholeNumberIn(request.thumbnail->str(), 1, LARGEST_THUMBNAIL_SIDE);
    if (!side)
        return ExportFailure(out, "the thumbnail's side " + AfxQuotedText(request.thumbnail->str()).str() +
                                      " is not a whole number from 1 to " +
                                      std::to_string(LARGEST_THUMBNAIL_SIDE));
    if (AfxIsSameFile(out, request.strFile))
        return ExportFailure(out, SERIES_FILE_EXPORT_REFUSAL);
    // A limit on file size fails the write, which cleans up after itself.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return exportThumbnail(request, *side);
    } catch (const std::bad_alloc&) {
        return ExportFailure(out, "There is not enough memory to draw the thumbnail");
    }
}
