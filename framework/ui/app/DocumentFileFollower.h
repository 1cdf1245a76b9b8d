#pragma once

#include "strings/CString.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <sys/types.h>

class CDocument;
class CFrameWnd;

// What a file name stands for at one moment: the file's identity, size and
// times, or why there is none. Two states differ whenever the file was
// rewritten, replaced, removed or had its rights changed in between.
struct FileState {
    // The error of looking the name up; 0 when it names something.
    int error = 0;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    long long modifiedNanoseconds = 0;
    long long changedNanoseconds = 0;

    static FileState of(const CString& path);
    // No file goes by that name.
    bool missing() const;
    bool operator==(const FileState&) const = default;
};

// Keeps a document in step with the file it was opened from. The file and its
// folder are watched (the folder, so that a file written anew and renamed over
// the old one, or removed and made again, is still seen); changes that come
// together settle into one look at the file, and a file that is different from
// the last look is read again through the document's own open step, exactly as
// File Open reads it, with the title, the path and the recent files left alone.
//
// Nothing is ever asked of the user: a file that went away (and stays away a
// moment) leaves the document as it was and says so once in the status bar,
// and so does a file the open step refuses, with the open step's reason. While
// a print job waits in its dialog or a print preview is shown the look waits
// too, so they finish with the contents they started with.
class DocumentFileFollower : public QObject {
public:
    // How long the file must be quiet before it is looked at: the editors and
    // scripts measured (bench/SaveEventSpread) send the changes of one save at
    // most 5 ms apart on a quiet machine and up to 60 ms apart on one loaded
    // far beyond its processors.
    static constexpr int settleMilliseconds = 100;
    // A file that never stops changing is still looked at this often.
    static constexpr int longestWaitMilliseconds = 1000;
    // How long a name must stay empty before the file counts as removed.
    static constexpr int removalGraceMilliseconds = 500;

    explicit DocumentFileFollower(CDocument& document);
    ~DocumentFileFollower() override;

    // Follows path from now on, which the document has just opened;
    // beforeOpening is the file's state from just before the open, so a change
    // made while it was read is not lost. An empty path follows nothing.
    void follow(const CString& path, const FileState& beforeOpening);
    void stop();

    const CString& followedPath() const { return m_followedPath; }
    QStringList watchedPaths() const;
    // A change waits for the print job or preview to end.
    bool isWaitingForTheDocument() const { return m_bLookPending; }

private:
    void onChange();
    void onIdle();
    void lookAtFile();
    void watchFile(const FileState& state);
    void readAgain();
    void report(const CString& text);
    bool documentIsBusy() const;
    CFrameWnd* frame() const;

    CDocument& m_document;
    CString m_followedPath;
    QString m_watchedFile;
    FileState m_lastSeen;
    // The status-bar line last shown, so that a state is told once.
    CString m_strReported;
    bool m_bLookPending = false;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QElapsedTimer m_sinceFirstChange;
    QElapsedTimer m_missingSince;
};
