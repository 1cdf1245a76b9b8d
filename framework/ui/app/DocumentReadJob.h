#pragma once

#include <afx/core/strings/CString.h>
#include <afx/ui/app/FileState.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CDocument;
class QObject;

// One reading of a document's file off the window's thread: a new document of
// the same class runs its open step on a thread of its own, and the file's state
// is noted just before and just after, so a file that changed while it was read
// can be told from one read whole.
class DocumentReadJob {
public:
    // Starts reading path into a new document of like's class; done is called
    // on receiver's thread once the reading has ended, unless the job went first.
    DocumentReadJob(const CDocument& like, const CString& path, QObject* receiver,
                    std::function<void()> done);
    // Stops the reading at its next read of the file and waits for its thread.
    ~DocumentReadJob();
    DocumentReadJob(const DocumentReadJob&) = delete;
    DocumentReadJob& operator=(const DocumentReadJob&) = delete;

    // Whether like's class can be made anew to read into; when not, there is
    // nothing to read into off the window's thread.
    static bool canRead(const CDocument& like);

    // What the reading found, once done is called.
    bool opened() const { return m_bOpened; }
    // The open step's message when it refused the file.
    const CString& message() const { return m_strMessage; }
    const FileState& before() const { return m_before; }
    // Whether the file stayed as it was while it was read.
    bool readWhole() const { return m_before == m_after; }
    CDocument& document() const { return *m_pDocument; }

private:
    void read(const CString& path);

    std::unique_ptr<CDocument> m_pDocument;
    std::atomic<bool> m_bStop{false};
    bool m_bOpened = false;
    CString m_strMessage;
    FileState m_before;
    FileState m_after;
    std::thread m_thread;
};
