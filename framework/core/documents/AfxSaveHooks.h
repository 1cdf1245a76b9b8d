#pragma once

#include "strings/CString.h"

#include <functional>

class CDocument;

// Writes the export of doc whose form the extension of path picks (.png, .svg,
// .pdf, .csv) to temporaryPath, the file that then takes path's place; false
// with the reason when it cannot. The shell installs the graph's writers.
using AfxExportWriter =
    std::function<BOOL(CDocument& doc, const CString& path, const CString& temporaryPath, CString& reason)>;

// Replaces the export writer and returns the one it replaces; with no export
// writer an export fails and says so.
AfxExportWriter AfxSetExportWriter(AfxExportWriter writer);

BOOL AfxWriteExport(CDocument& doc, const CString& path, const CString& temporaryPath, CString& reason);

// True when the name ends in an extension that an export writes: .png, .svg,
// .pdf or .csv, in any case.
BOOL AfxIsExportFileName(const CString& path);
