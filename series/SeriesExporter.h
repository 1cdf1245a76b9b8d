#pragma once

#include <afx/core/files/AfxReplaceFile.h>
#include <afx/core/strings/CString.h>

class CSinuscribeDoc;

// Why an export onto the series file itself is refused: it would put a
// picture of the series in the place of its only copy.
inline constexpr char SERIES_FILE_EXPORT_REFUSAL[] = "it is the series file being exported";

// What writes a series document's graph into a file of an export form, for a
// Save As under a name whose extension picks one. The program's application
// offers it; the document finds it through the framework's current
// application, so the series needs nothing of the graph's drawing.
class SeriesExporter {
public:
    // The writer of the export path names, for AfxReplaceFile; empty when the
    // name picks no export form.
    virtual AfxFileFiller ExportWriterFor(CSinuscribeDoc& doc, const CString& path) = 0;

protected:
    ~SeriesExporter() = default;
};
