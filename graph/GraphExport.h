#pragma once

#include <afx/core/files/AfxReplaceFile.h>
#include <afx/core/objects/CRect.h>
#include <afx/core/strings/CString.h>

#include <span>

class CSinuscribeDoc;

// One form a graph is exported in, picked by the file name's extension.
struct GraphExportForm {
    // ".png": the extension that picks the form, in any case.
    const char* extension;
    // "PNG image": the form's name, as Save As lists it.
    const char* name;
    // What the form holds, for the help text.
    const char* description;
    // True when the form is drawn in a client area of a size the caller
    // chooses; a PDF is the printed page, laid out on its paper.
    bool bSized;
    // True when the form is a drawing, which needs the toolkit's headless
    // session (its platform and fonts); a table needs neither.
    bool bDrawn;
    // Writes doc's graph to lpszPathName straight away and gives the reason
    // when it cannot; callers write through AfxReplaceFile so that no
    // half-written file is left. clientSize is unused by a form not sized.
    BOOL (*write)(CSinuscribeDoc& doc, LPCTSTR lpszPathName, CSize clientSize, CString& reason);
    // The same at a scale of the screen (dScale device pixels to the client
    // area's pixel), for a form drawn on pixels; null for the others.
    BOOL(*writeScaled)
    (CSinuscribeDoc& doc, LPCTSTR lpszPathName, CSize clientSize, double dScale, CString& reason);
};

// Every form, in the order the help and Save As list them; the export command,
// Save As and the help text all read this one table.
std::span<const GraphExportForm> GraphExportForms();

// The form the extension of path picks, or null when it picks none.
const GraphExportForm* FindGraphExportForm(const CString& path);

// The extensions as a message names them: ".png, .svg, .pdf or .csv".
CString GraphExportExtensions();

// The client area an image, SVG or table is laid out in unless told otherwise.
inline constexpr int DEFAULT_EXPORT_WIDTH = 640;
inline constexpr int DEFAULT_EXPORT_HEIGHT = 480;

// The writer Save As uses for a name whose extension picks an export form: the
// form in the client area of the document's view, so that it matches the
// window (the default export size when no view shows it); empty when the name
// picks no form.
AfxFileFiller GraphExportWriterFor(CSinuscribeDoc& doc, const CString& path);
