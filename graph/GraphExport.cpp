/*
 * Picks how to write a document's graph from a path's extension, using one table of forms that the
 * lookup, the list of extensions and the Save As writer all read. The drawn forms hand the toolkit
 * a callback that runs DrawGraph on the device context it supplies; the table form writes the text
 * FormatCurveCsv makes. GraphExportWriterFor settles the form and the size at once and returns a
 * closure that does the writing later.
 */
#include "GraphExport.h"

#include "GraphCsv.h"

#include "CSinuscribeDoc.h"
#include "ColumnWorkers.h"

#include <afx/ui/windows/CView.h>
#include <afx/ui/writers/AfxExportWriters.h>

#include <string>
#include <strings.h>

namespace {

AfxDrawing drawingOf(CSinuscribeDoc& doc)
{
    // The document is captured by reference, so the drawing may only be run while doc exists.
    return [&doc](CDC* pDC) { doc.DrawGraph(pDC); };
}

// The image's bands are encoded on the threads its columns were evaluated on.
void runOnColumnWorkers(int partCount, const std::function<void(int part)>& work)
{
    ColumnWorkers& workers = CurrentColumnWorkers();
    workers.Run(partCount, workers.ThreadCount(), work);
}

BOOL writePng(CSinuscribeDoc& doc, LPCTSTR lpszPathName, CSize clientSize, CString& reason)
{
    return AfxWritePngFile(lpszPathName, clientSize, drawingOf(doc), reason, runOnColumnWorkers);
}

BOOL writeScaledPng(CSinuscribeDoc& doc, LPCTSTR lpszPathName, CSize clientSize, double dScale,
                    CString& reason)
{
    return AfxWritePngFile(lpszPathName, clientSize, drawingOf(doc), reason, runOnColumnWorkers, dScale);
}

BOOL writeSvg(CSinuscribeDoc& doc, LPCTSTR lpszPathName, CSize clientSize, CString& reason)
{
    return AfxWriteSvgFile(lpszPathName, clientSize, drawingOf(doc), doc.GetTitle(), reason);
}

BOOL writePdf(CSinuscribeDoc& doc, LPCTSTR lpszPathName, CSize, CString& reason)
{
    return AfxWritePdfPage(lpszPathName, drawingOf(doc), doc.GetTitle(), reason);
}

BOOL writeCsv(CSinuscribeDoc& doc, LPCTSTR lpszPathName, CSize clientSize, CString& reason)
{
    return AfxWriteWholeFile(lpszPathName, FormatCurveCsv(doc, clientSize), reason);
}

// The two flags are bSized and bDrawn, in that order: the PDF alone takes no size, and the CSV
// alone needs no drawing session.
const GraphExportForm forms[] = {
    {".png", "PNG image", "the window's drawing as an image of W by H pixels", true, true, writePng,
     writeScaledPng},
    {".svg", "SVG drawing", "the same drawing as vectors, W by H at 96 pixels per inch", true, true, writeSvg,
     nullptr},
    {".pdf", "PDF page", "the graph laid out as printed, on A4 upright with 10 mm margins", false, true,
     writePdf, nullptr},
    {".csv", "CSV table", "column, time, value and pixel row of each sampled column", true, false, writeCsv,
     nullptr},
};

} // namespace

std::span<const GraphExportForm> GraphExportForms()
{
    return forms;
}

const GraphExportForm* FindGraphExportForm(const CString& path)
{
    const std::string& name = path.str();
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a directory: in "/a.b/graph" the dot is at 2 and the
    // slash at 4, so no form is picked.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return nullptr;
    for (const GraphExportForm& form : forms) {
        // The comparison starts at the dot itself, so the table's extensions must keep theirs;
        // "a.b.PNG" is compared as ".PNG".
        if (strcasecmp(name.c_str() + dot, form.extension) == 0)
            return &form;
    }
    return nullptr;
}

CString GraphExportExtensions()
{
    CString list;
    const size_t count = std::size(forms);
    // The first entry is tested before the last, so a table of one form would be listed without a
    // leading " or ".
    for (size_t i = 0; i < count; ++i)
        list += CString(i == 0 ? "" : i + 1 == count ? " or " : ", ") + forms[i].extension;
    return list;
}

namespace {

// An export saved from the window matches what the window shows: the client
// area of the document's view, or the default size when no view shows it.
CSize exportSizeOf(const CDocument& doc)
{
    for (const AfxDocumentView* pDocumentView : doc.GetViews()) {
        const auto* pView = dynamic_cast<const CView*>(pDocumentView);
        if (!pView)
            continue;
        CRect area;
        pView->GetClientRect(&area);
        // A view with an empty client area is passed over, so the size returned has no zero side.
        if (area.Width() > 0 && area.Height() > 0)
            return CSize(area.Width(), area.Height());
    }
    return CSize(DEFAULT_EXPORT_WIDTH, DEFAULT_EXPORT_HEIGHT);
}

} // namespace

AfxFileFiller GraphExportWriterFor(CSinuscribeDoc& doc, const CString& path)
{
    const GraphExportForm* pForm = FindGraphExportForm(path);
    if (!pForm)
        return {};
    // The size is read now, not when the writer runs, so a later resize does not change the
    // export.
    const CSize clientSize = exportSizeOf(doc);
    // The form was picked from the final path, so the temporary name may end in anything. The
    // closure keeps a reference to doc, which must outlive it; pForm points into the static table.
    return [&doc, pForm, clientSize](const CString& temporaryPath, CString& reason) {
        return pForm->write(doc, temporaryPath, clientSize, reason);
    };
}
