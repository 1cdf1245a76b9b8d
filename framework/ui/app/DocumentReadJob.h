#pragma once

#include <afx/core/files/AfxWholeRead.h>
#include <afx/core/strings/CString.h>
#include <afx/ui/app/FileState.h>

#include <functional>
#include <memory>

class CDocument;
class QObject;

// One reading of a document's file off the window's thread: a new document of
// the same class runs its open step on a thread of its own until it has seen
// one state of the file (AfxReadWhole), and the file's state is noted just
// before. The window's thread never waits for it: a job that goes first
// stops the reading at its next read of the file, and a thread blocked inside
// a read (a hung mount, a device that never answers) is left to end by itself
// or with the program, holding no lock and telling no one.
class DocumentReadJob {
public:
    // Starts reading path into a new document of like's class; done is called
    // on receiver's thread once the reading has ended, unless the job went
    // first. With bEchoMessages false the open step's message reaches standard
    // error only when the receiver shows it.
    DocumentReadJob(const CDocument& like, const CString& path, QObject* receiver, std::function<void()> done,
                    bool bEchoMessages = true);
    ~DocumentReadJob();
    DocumentReadJob(const DocumentReadJob&) = delete;
    DocumentReadJob& operator=(const DocumentReadJob&) = delete;

    // Whether like's class can be made anew to read into; when not, there is
    // nothing to read into off the window's thread.
    static bool canRead(const CDocument& like);

    // What the reading found, once done is called.
    AfxReadOutcome outcome() const;
    bool opened() const { return outcome() == AfxReadOutcome::Whole; }
    // The open step's message when it refused the file.
    const CString& message() const;
    UINT messageType() const;
    const FileState& before() const;
    CDocument& document() const;
    // The bytes read so far, at any time.
    long long bytesRead() const;

private:
    struct Reading;
    std::shared_ptr<Reading> m_pReading;
};
