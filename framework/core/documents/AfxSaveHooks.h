#pragma once

#include "strings/CString.h"

#include <functional>

class CDocument;

// Asks the user for the name to save under, starting from path (the current
// name, or empty); false when the user cancels. The window layer puts up a
// file dialog; tests answer themselves.
using AfxSaveFileNamePrompt = std::function<BOOL(CString& path)>;

// Writes the export of doc whose form the extension of path picks (.png, .svg,
// .pdf, .csv) to path; false with the reason when it cannot. The shell
// installs the graph's writers.
using AfxExportWriter = std::function<BOOL(CDocument& doc, const CString& path, CString& reason)>;

// Each replaces its hook and returns the one it replaces; an empty prompt
// cancels every Save As, and with no export writer an export fails and says so.
AfxSaveFileNamePrompt AfxSetSaveFileNamePrompt(AfxSaveFileNamePrompt prompt);
AfxExportWriter AfxSetExportWriter(AfxExportWriter writer);

BOOL AfxPromptForSaveFileName(CString& path);
BOOL AfxWriteExport(CDocument& doc, const CString& path, CString& reason);

// True when the name ends in an extension that an export writes: .png, .svg,
// .pdf or .csv, in any case.
BOOL AfxIsExportFileName(const CString& path);
