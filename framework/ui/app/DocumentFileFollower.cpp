#include "DocumentFileFollower.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/documents/CDocument.h>
#include <afx/core/strings/AfxQuotedName.h>
#include <afx/ui/app/DocumentReadJob.h>
#include <afx/ui/printing/CPreviewView.h>
#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/CView.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

#include <cerrno>
#include <cstring>

namespace {

CString fileNameOf(const CString& path)
{
    const std::string& text = path.str();
    const size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? path : CString(text.substr(slash + 1));
}

// The open step's message without its full stop, or a plain one when it said
// nothing; the status bar names the file by its name, the message box and
// standard error by its whole path.
CString reasonOf(const CString& message, const CString& path)
{
    const CString name = AfxQuotedName(fileNameOf(path));
    if (message.IsEmpty())
        return "Cannot open " + name;
    std::string text = message.str();
    if (text.back() == '.')
        text.pop_back();
    const std::string quotedPath = AfxQuotedName(path).str();
    if (const size_t at = text.find(quotedPath); at != std::string::npos)
        text.replace(at, quotedPath.size(), name.str());
    return CString(text);
}

CString whyNotWatched(int error)
{
    if (error == EMFILE)
        return "no inotify instance is left (fs.inotify.max_user_instances)";
    if (error == ENOSPC)
        return "no inotify watch is left (fs.inotify.max_user_watches)";
    return CString(std::strerror(error));
}

} // namespace

DocumentFileFollower::DocumentFileFollower(CDocument& document, AfxClock& clock)
    : m_document(document), m_notices([this](FileChangeNotices::Notice notice) { onNotice(notice); })
{
    m_quiet = clock.createTimer([this] { look(true); });
    m_removalGrace = clock.createTimer([this] { onRemovalGraceOver(); });
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &DocumentFileFollower::onIdle);
}

DocumentFileFollower::~DocumentFileFollower()
{
    stop();
}

void DocumentFileFollower::follow(const CString& path, const FileState& beforeOpening)
{
    stop();
    m_followedPath = path;
    if (path.IsEmpty())
        return;
    if (const int error = m_notices.watch(path)) {
        tellRefusedWatch(error);
        return;
    }
    m_lastSeen = beforeOpening;
    if (!(FileState::of(path) == beforeOpening))
        look(false);
}

void DocumentFileFollower::stop()
{
    // A result a read may have sent already is not taken.
    m_read.pJob.reset();
    m_newerRead.pJob.reset();
    m_quiet->stop();
    m_removalGrace->stop();
    m_notices.stop();
    m_bLookPending = false;
    m_bPendingShowsEmpty = false;
    m_bBeingWritten = false;
    m_bWrittenSinceRead = false;
    m_bLookAgain = false;
    m_followedPath.Empty();
    m_strRefusal.Empty();
    m_lastSeen = FileState{};
    report(CString());
}

void DocumentFileFollower::onNotice(FileChangeNotices::Notice notice)
{
    switch (notice) {
    case FileChangeNotices::Notice::Written:
        m_bBeingWritten = true;
        m_bWrittenSinceRead = true;
        m_removalGrace->stop();
        m_quiet->start(quietMilliseconds);
        break;
    case FileChangeNotices::Notice::Finished:
        m_bBeingWritten = false;
        m_bWrittenSinceRead = true;
        m_removalGrace->stop();
        m_quiet->stop();
        look(false);
        break;
    case FileChangeNotices::Notice::Changed:
        if (!m_bBeingWritten)
            look(false);
        break;
    case FileChangeNotices::Notice::Removed:
        m_bBeingWritten = false;
        m_quiet->stop();
        if (!m_removalGrace->isActive())
            m_removalGrace->start(removalGraceMilliseconds);
        break;
    }
}

void DocumentFileFollower::onIdle()
{
    // The document took another name (Save As), or none: that is the file to follow now.
    if (m_document.GetPathName() != m_followedPath) {
        const CString path = m_document.GetPathName();
        follow(path, FileState::of(path));
    } else if (m_bLookPending && !documentIsBusy()) {
        look(m_bPendingShowsEmpty);
    }
}

void DocumentFileFollower::look(bool bShowEmpty)
{
    if (m_followedPath.IsEmpty())
        return;
    if (documentIsBusy()) {
        m_bLookPending = true;
        m_bPendingShowsEmpty = m_bPendingShowsEmpty || bShowEmpty;
        return;
    }
    m_bLookPending = false;
    m_bPendingShowsEmpty = false;
    if (const int error = m_notices.watchLinkTarget()) {
        tellRefusedWatch(error);
        return;
    }
    // A file rewritten in place with as many bytes, within one tick of its
    // times, looks the same as before: only its notices tell it was written.
    const FileState now = FileState::of(m_followedPath);
    if (now == m_lastSeen && !m_bWrittenSinceRead)
        return;
    // An editor that moves the old file away before it writes the new one
    // leaves the name empty for a moment; only a file gone for a while is told.
    if (now.missing()) {
        if (!m_removalGrace->isActive())
            m_removalGrace->start(removalGraceMilliseconds);
        return;
    }
    if (keepsChanges(now))
        return;
    startReading(bShowEmpty);
}

void DocumentFileFollower::onRemovalGraceOver()
{
    const FileState now = FileState::of(m_followedPath);
    if (!now.missing()) {
        look(false);
        return;
    }
    if (now == m_lastSeen)
        return;
    m_lastSeen = now;
    report(fileNameOf(m_followedPath) + " was removed; showing its last contents");
}

void DocumentFileFollower::startReading(bool bShowEmpty)
{
    if (!DocumentReadJob::canRead(m_document)) {
        readOnTheWindowsThread();
        return;
    }
    // A read under way goes on, so that saves coming faster than a read ends
    // still show; a newer one beside it takes the place of the one before.
    // Two reads at a time at most: a save that comes while both are under way
    // is read once one of them has ended.
    if (m_read.pJob && m_newerRead.pJob) {
        m_bLookAgain = true;
        m_bPendingShowsEmpty = m_bPendingShowsEmpty || bShowEmpty;
        return;
    }
    m_bWrittenSinceRead = false;
    Read& read = m_read.pJob ? m_newerRead : m_read;
    const unsigned nRead = ++m_nReads;
    read.nNumber = nRead;
    read.pJob = std::make_unique<DocumentReadJob>(m_document, m_followedPath, this,
                                                  [this, nRead, bShowEmpty] { onRead(nRead, bShowEmpty); });
}

void DocumentFileFollower::onRead(unsigned nRead, bool bShowEmpty)
{
    std::unique_ptr<DocumentReadJob> pRead;
    if (m_newerRead.pJob && m_newerRead.nNumber == nRead) {
        // The newer save was read first: the older read is of no use now.
        pRead = std::move(m_newerRead.pJob);
        m_read.pJob.reset();
    } else if (m_read.pJob && m_read.nNumber == nRead) {
        pRead = std::move(m_read.pJob);
        std::swap(m_read, m_newerRead);
    } else {
        return;
    }
    if (m_bLookAgain) {
        // Looked at once the result is taken, after this function.
        m_bLookAgain = false;
        QTimer::singleShot(0, this, [this] {
            const bool bShowEmpty = m_bPendingShowsEmpty;
            m_bPendingShowsEmpty = false;
            look(bShowEmpty);
        });
    }
    if (documentIsBusy()) {
        // What was read is read again once the document is free.
        m_bWrittenSinceRead = true;
        m_bLookPending = true;
        m_bPendingShowsEmpty = m_bPendingShowsEmpty || bShowEmpty;
        return;
    }
    switch (pRead->outcome()) {
    case AfxReadOutcome::Failed:
        m_lastSeen = pRead->before();
        report(reasonOf(pRead->message(), m_followedPath) + "; showing its last contents");
        return;
    case AfxReadOutcome::KeptChanging:
        report(fileNameOf(m_followedPath) +
               " kept changing while it was read; showing its last contents until it is quiet");
        m_bWrittenSinceRead = true;
        if (!m_quiet->isActive())
            m_quiet->start(quietMilliseconds);
        return;
    case AfxReadOutcome::Whole:
        break;
    }
    // A file written in place is emptied first: one caught empty waits a while
    // for the write that follows, and is shown only when none comes.
    if (!bShowEmpty && !pRead->document().HasContents() && m_document.HasContents() &&
        pRead->before().isSameFileAs(m_lastSeen)) {
        if (!m_quiet->isActive())
            m_quiet->start(quietMilliseconds);
        return;
    }
    if (keepsChanges(pRead->before()))
        return;
    if (!m_document.TakeContentsOf(pRead->document())) {
        readOnTheWindowsThread();
        return;
    }
    show(pRead->before());
}

void DocumentFileFollower::readOnTheWindowsThread()
{
    const FileState before = FileState::of(m_followedPath);
    if (keepsChanges(before))
        return;
    AfxReadOutcome outcome = AfxReadOutcome::Failed;
    CString message;
    {
        AfxMessageCapture capture;
        outcome = AfxReadWhole(m_followedPath,
                               [this] { return m_document.OnOpenDocument(m_followedPath) != FALSE; });
        message = capture.GetText();
    }
    if (outcome == AfxReadOutcome::KeptChanging) {
        m_bWrittenSinceRead = true;
        m_quiet->start(quietMilliseconds);
        return;
    }
    if (outcome != AfxReadOutcome::Whole) {
        m_lastSeen = before;
        report(reasonOf(message, m_followedPath) + "; showing its last contents");
        return;
    }
    show(before);
}

void DocumentFileFollower::show(const FileState& before)
{
    m_lastSeen = before;
    m_document.UpdateAllViews(nullptr);
    report(CString());
}

bool DocumentFileFollower::keepsChanges(const FileState& now)
{
    if (!m_document.IsModified())
        return false;
    m_lastSeen = now;
    report(fileNameOf(m_followedPath) + " changed on disk; keeping the changes made here");
    return true;
}

// The file is then not followed at all, rather than followed in part. The
// line is shown once the event loop runs, so that a window still being made
// shows it in its place.
void DocumentFileFollower::tellRefusedWatch(int error)
{
    m_notices.stop();
    m_strRefusal = fileNameOf(m_followedPath) + " is not followed: " + whyNotWatched(error);
    QTimer::singleShot(0, this, [this] {
        if (!m_strRefusal.IsEmpty())
            report(m_strRefusal);
    });
}

void DocumentFileFollower::report(const CString& text)
{
    if (text == m_strReported)
        return;
    CFrameWnd* pFrame = frame();
    // Taking a line back leaves alone whatever has taken its place since.
    if (pFrame && text.IsEmpty())
        pFrame->TakeBackMessageText(m_strReported);
    else if (pFrame)
        pFrame->SetMessageText(text);
    m_strReported = text;
}

bool DocumentFileFollower::documentIsBusy() const
{
    if (QApplication::activeModalWidget())
        return true;
    CFrameWnd* pFrame = frame();
    return pFrame && dynamic_cast<CPreviewView*>(pFrame->GetActiveView());
}

CFrameWnd* DocumentFileFollower::frame() const
{
    return CView::FrameOfDocument(m_document);
}
