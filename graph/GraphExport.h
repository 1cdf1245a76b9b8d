#pragma once

#include "objects/CRect.h"
#include "strings/CString.h"

class CDocument;
class CSinuscribeDoc;

// The forms a graph is exported in, picked by the file name's extension.
enum class GraphExportForm { png, svg, pdf, csv };

// The form the extension of path picks (.png, .svg, .pdf or .csv, in any
// case); false when it picks none.
bool GraphExportFormOf(const CString& path, GraphExportForm& form);

// The client area an image, SVG or table is laid out in unless told otherwise.
inline constexpr int DEFAULT_EXPORT_WIDTH = 640;
inline constexpr int DEFAULT_EXPORT_HEIGHT = 480;

// Writes doc's graph to lpszPathName: a PNG or SVG of the window's drawing
// in a client area of clientSize, the printed page as a PDF (clientSize
// unused), or the curve's table as CSV laid out in clientSize, so every form
// of one size agrees with the others and with the window. Writes straight to
// the path and gives the reason when it cannot; callers write through
// AfxReplaceFile so that no half-written file is left.
BOOL WriteGraphExport(CSinuscribeDoc& doc, LPCTSTR lpszPathName, GraphExportForm form, CSize clientSize,
                      CString& reason);

// The framework's export writer (AfxSetExportWriter), for Save As under a name
// that ends in an export's extension: the form path's name picks, written to
// temporaryPath, in the client area of the document's view (the default export
// size when it has none). A document with no graph (no CSinuscribeDoc) is
// refused with the reason.
BOOL WriteGraphExportOfDocument(CDocument& doc, const CString& path, const CString& temporaryPath,
                                CString& reason);
