/*
 * Keeps one replaceable export writer and passes exports to it, and tells from a path's extension
 * whether it names an export. Until a writer is installed, AfxWriteExport fails with a reason.
 */
#include "documents/AfxSaveHooks.h"

#include <strings.h>

namespace {

AfxExportWriter& exportWriter()
{
    static AfxExportWriter writer;
    return writer;
}

} // namespace

AfxExportWriter AfxSetExportWriter(AfxExportWriter writer)
{
    std::swap(exportWriter(), writer);
    return writer;
}

BOOL AfxWriteExport(CDocument& doc, const CString& path, const CString& temporaryPath, CString& reason)
{
    const AfxExportWriter& writer = exportWriter();
    if (!writer) {
        reason = "This program has no export writer for that form";
        return FALSE;
    }
    return writer(doc, path, temporaryPath, reason);
}

BOOL AfxIsExportFileName(const CString& path)
{
    const std::string& name = path.str();
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.png/plot" has its dot at 2 and its
    // slash at 6, so it has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return FALSE;
    for (const char* extension : {".png", ".svg", ".pdf", ".csv"}) {
        if (strcasecmp(name.c_str() + dot, extension) == 0)
            return TRUE;
    }
    return FALSE;
}
