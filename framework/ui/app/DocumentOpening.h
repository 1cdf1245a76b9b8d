#pragma once

#include <afx/core/strings/CString.h>
#include <afx/ui/app/FileState.h>

#include <memory>

class CDocument;

// File Open, a recent file, a dropped file and the command line's file, read
// without holding up the window: the file is read into a new document like the
// shown one on a thread of its own (DocumentReadJob) while the event loop runs
// on, so the window repaints, its menus open and signals are answered. Half a
// second into the reading the status bar says "Reading FILE…" with what has
// been read so far. Esc, a newer opening or the end of the program abandons
// it, and the document keeps what it showed. A file that kept changing as it
// was read is read again once it has been quiet, the status bar saying so
// meanwhile, or, when bGiveUpIfChanging, is given up with the framework's
// line for it.
class DocumentOpening {
public:
    enum class Result {
        // The document now holds the file, through its TakeContentsOf.
        Opened,
        // The open step refused the file and has said why.
        Refused,
        // Abandoned, or the file kept changing and bGiveUpIfChanging: nothing was said.
        Abandoned,
        // The document cannot take what another read (TakeContentsOf is false):
        // its own open step is left to read the file.
        NotTaken,
    };

    // Opens lpszPathName into document; before is the file's state just
    // before the reading that was taken.
    static Result Open(CDocument& document, LPCTSTR lpszPathName, bool bGiveUpIfChanging, FileState& before);
    // Abandons every opening under way.
    static void AbandonAll();
    static bool IsUnderWay();
};
