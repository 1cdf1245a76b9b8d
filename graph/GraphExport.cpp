#include "GraphExport.h"

#include "GraphCsv.h"

#include "CSinuscribeDoc.h"

#include "windows/CView.h"
#include "writers/AfxExportWriters.h"
#include "writers/AfxWriteWholeFile.h"

#include <string>
#include <strings.h>

bool GraphExportFormOf(const CString& path, GraphExportForm& form)
{
    const std::string& name = path.str();
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const char* extension = name.c_str() + dot;
    static const struct {
        const char* extension;
        GraphExportForm form;
    } forms[] = {{".png", GraphExportForm::png},
                 {".svg", GraphExportForm::svg},
                 {".pdf", GraphExportForm::pdf},
                 {".csv", GraphExportForm::csv}};
    for (const auto& known : forms) {
        if (strcasecmp(extension, known.extension) == 0) {
            form = known.form;
            return true;
        }
    }
    return false;
}

BOOL WriteGraphExport(CSinuscribeDoc& doc, LPCTSTR lpszPathName, GraphExportForm form, CSize clientSize,
                      CString& reason)
{
    const AfxDrawing draw = [&doc](CDC* pDC) { doc.DrawGraph(pDC); };
    switch (form) {
    case GraphExportForm::png:
        return AfxWritePngFile(lpszPathName, clientSize, draw, reason);
    case GraphExportForm::svg:
        return AfxWriteSvgFile(lpszPathName, clientSize, draw, doc.GetTitle(), reason);
    case GraphExportForm::pdf:
        return AfxWritePdfPage(lpszPathName, draw, doc.GetTitle(), reason);
    case GraphExportForm::csv:
        return AfxWriteWholeFile(lpszPathName, FormatCurveCsv(doc, clientSize), reason);
    }
    reason = "There is no writer for that form";
    return FALSE;
}

namespace {

// An export saved from the window matches what the window shows: the client
// area of the document's view, or the default size when no view shows it.
CSize exportSizeOf(const CDocument& doc)
{
    for (const CView* pView : doc.GetViews()) {
        CRect area;
        pView->GetClientRect(&area);
        if (area.Width() > 0 && area.Height() > 0)
            return CSize(area.Width(), area.Height());
    }
    return CSize(DEFAULT_EXPORT_WIDTH, DEFAULT_EXPORT_HEIGHT);
}

} // namespace

BOOL WriteGraphExportOfDocument(CDocument& doc, const CString& path, const CString& temporaryPath,
                                CString& reason)
{
    GraphExportForm form;
    if (!GraphExportFormOf(path, form)) {
        reason = "The name must end in .png, .svg, .pdf or .csv";
        return FALSE;
    }
    if (!doc.IsKindOf(RUNTIME_CLASS(CSinuscribeDoc))) {
        reason = "This document has no graph to export";
        return FALSE;
    }
    return WriteGraphExport(static_cast<CSinuscribeDoc&>(doc), temporaryPath, form, exportSizeOf(doc),
                            reason);
}
