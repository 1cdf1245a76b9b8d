#pragma once

#include <afx/core/objects/AfxTypes.h>
#include <afx/core/strings/CString.h>

#include <QString>

#include <memory>
#include <vector>

class QFileDialog;
class QWidget;

// One entry of a file dialog's list of types after All Files: its name and
// the patterns it shows ("*.txt"), and for Save As the extension a name takes
// when the user picks it (".png"; empty leaves the name as it is).
struct AfxFileFilter {
    CString name;
    CString patterns;
    CString extension;
};

// Destroys a file dialog with its state kept within the run (AfxFileDialogSettings).
struct AfxFileDialogDeleter {
    void operator()(QFileDialog* dialog) const;
};
using AfxFileDialogPtr = std::unique_ptr<QFileDialog, AfxFileDialogDeleter>;

// An Open or Save As dialog starting at start, whose list of types has All
// Files first, chosen at the start, then the filters given. In Save As,
// picking a type with an extension gives the name that extension. The state
// Qt's dialog keeps of its own stays within the run.
AfxFileDialogPtr AfxMakeFileDialog(QWidget* owner, BOOL bOpenFileDialog, const QString& start,
                                   const std::vector<AfxFileFilter>& filters);

// The entry of the list for a filter, "Name (patterns)".
QString AfxFilterEntry(const AfxFileFilter& filter);

// name with its extension, the part after its last dot (not a leading one),
// replaced by extension, or extension added where it has none.
QString AfxNameWithExtension(const QString& name, const QString& extension);
