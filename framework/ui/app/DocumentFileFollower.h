#pragma once

#include <afx/core/files/AfxWholeRead.h>
#include <afx/core/strings/CString.h>
#include <afx/ui/app/AfxClock.h>
#include <afx/ui/app/FileChangeNotices.h>
#include <afx/ui/app/FileState.h>

#include <QObject>

#include <memory>

class CDocument;
class CFrameWnd;
class DocumentReadJob;

// Keeps a document in step with the file it was opened from, on the kernel's
// change notices (FileChangeNotices). A save is finished when the file is closed
// after writing or a whole file is moved or linked onto its name: the file is
// read at once. A file modified and not yet closed is being written and waits
// for its close; it is read only once it has stayed quiet a while (a writer
// that keeps its file open and appends). The file is read off the window's
// thread through the document's own open step, exactly as File Open reads it,
// with the title, the path and the recent files left alone, and only a reading
// that saw one state of the file is shown (AfxReadWhole): every save shows,
// however briefly, when it was whole as it was read, and a file read torn,
// half old and half new, never does. One that kept changing as it was read is
// read again once it has been quiet, and the status bar says so meanwhile.
// While a save is being read a newer one is read beside it; whichever of them
// ends whole first is shown, and the newer one stops the older.
//
// Nothing is ever asked of the user: a file that went away (and stays away a
// moment) leaves the document as it was and says so once in the status bar,
// and so does a file the open step refuses, with the open step's reason, and a
// file the kernel will not watch. A document with changes is never replaced:
// it keeps them, and the status bar says that its file changed. While a print job waits in its dialog or a
// print preview is shown the reading waits too, so they finish with the
// contents they started with.
class DocumentFileFollower : public QObject {
public:
    // How long a file being written must stay quiet before it is read anyway,
    // and how long a file found empty right after it was written in place waits
    // for the write that follows: longer than the pauses measured inside one
    // save (bench/SaveEventSpread), short enough to follow a logger.
    static constexpr int quietMilliseconds = AfxQuietMilliseconds;
    // How long a name must stay empty before the file counts as removed.
    static constexpr int removalGraceMilliseconds = 500;

    explicit DocumentFileFollower(CDocument& document, AfxClock& clock = AfxClock::toolkit());
    ~DocumentFileFollower() override;

    // Follows path from now on, which the document has just opened;
    // beforeOpening is the file's state from just before the open, so a change
    // made while it was read is not lost. An empty path follows nothing.
    void follow(const CString& path, const FileState& beforeOpening);
    void stop();

private:
    void onNotice(FileChangeNotices::Notice notice);
    void onIdle();
    void look(bool bShowEmpty);
    void onRemovalGraceOver();
    void startReading(bool bShowEmpty);
    void onRead(unsigned nRead, bool bShowEmpty);
    void readOnTheWindowsThread();
    void show(const FileState& before);
    // Whether the document's changes keep it from being read again; when they
    // do, the status bar says so.
    bool keepsChanges(const FileState& now);
    void tellRefusedWatch(int error);
    void report(const CString& text);
    bool documentIsBusy() const;
    CFrameWnd* frame() const;

    CDocument& m_document;
    CString m_followedPath;
    // The file's state when it was last read, or last found missing.
    FileState m_lastSeen;
    // Why the kernel would not watch the file, while that stands.
    CString m_strRefusal;
    // The status-bar line last shown, so that a state is told once.
    CString m_strReported;
    // A look waits for the print job or preview to end; bShowEmpty as it was asked.
    bool m_bLookPending = false;
    bool m_bPendingShowsEmpty = false;
    // The file was modified and is not yet closed.
    bool m_bBeingWritten = false;
    // The file was written since its last read began.
    bool m_bWrittenSinceRead = false;
    // A save came while two reads were under way.
    bool m_bLookAgain = false;
    FileChangeNotices m_notices;
    struct Read {
        std::unique_ptr<DocumentReadJob> pJob;
        unsigned nNumber = 0;
    };
    // The read under way, and the one of a newer save started beside it.
    Read m_read;
    Read m_newerRead;
    // Reads started: a result is taken only from a read still held.
    unsigned m_nReads = 0;
    std::unique_ptr<AfxClock::Timer> m_quiet;
    std::unique_ptr<AfxClock::Timer> m_removalGrace;
};
