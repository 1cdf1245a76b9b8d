#include "app/DocumentFileFollower.h"

#include "app/CAppCore.h"
#include "documents/CDocument.h"
#include "printing/CPreviewView.h"
#include "strings/AfxQuotedName.h"
#include "windows/CFrameWnd.h"
#include "windows/CView.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

long long nanosecondsOf(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

QString fromPath(const CString& path)
{
    return QString::fromUtf8(path.GetString());
}

CString fileNameOf(const CString& path)
{
    return CString(QFileInfo(fromPath(path)).fileName().toStdString());
}

// The open step's message without its full stop, or a plain one when it said nothing.
CString reasonOf(const CString& message, const CString& path)
{
    if (message.IsEmpty())
        return "Cannot open " + AfxQuotedName(path);
    const std::string& text = message.str();
    return CString(text.back() == '.' ? text.substr(0, text.size() - 1) : text);
}

} // namespace

FileState FileState::of(const CString& path)
{
    FileState state;
    struct stat status {};
    if (::stat(path.GetString(), &status) != 0) {
        state.error = errno;
        return state;
    }
    state.device = status.st_dev;
    state.inode = status.st_ino;
    state.mode = status.st_mode;
    state.size = status.st_size;
    state.modifiedNanoseconds = nanosecondsOf(status.st_mtim);
    state.changedNanoseconds = nanosecondsOf(status.st_ctim);
    return state;
}

bool FileState::missing() const
{
    return error == ENOENT || error == ENOTDIR;
}

DocumentFileFollower::DocumentFileFollower(CDocument& document) : m_document(document)
{
    m_settle.setSingleShot(true);
    m_settle.setTimerType(Qt::PreciseTimer);
    connect(&m_settle, &QTimer::timeout, this, &DocumentFileFollower::lookAtFile);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DocumentFileFollower::onChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DocumentFileFollower::onChange);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &DocumentFileFollower::onIdle);
    }
}

DocumentFileFollower::~DocumentFileFollower() = default;

void DocumentFileFollower::follow(const CString& path, const FileState& beforeOpening)
{
    stop();
    m_followedPath = path;
    if (path.IsEmpty())
        return;
    const QString folder = QFileInfo(fromPath(path)).absolutePath();
    if (QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    const FileState now = FileState::of(path);
    watchFile(now);
    m_lastSeen = beforeOpening;
    if (!(now == beforeOpening))
        onChange();
}

void DocumentFileFollower::stop()
{
    m_settle.stop();
    m_bLookPending = false;
    m_missingSince.invalidate();
    const QStringList paths = watchedPaths();
    if (!paths.isEmpty())
        m_watcher.removePaths(paths);
    m_watchedFile.clear();
    m_followedPath.Empty();
    m_lastSeen = FileState{};
    report(CString());
}

QStringList DocumentFileFollower::watchedPaths() const
{
    return m_watcher.files() + m_watcher.directories();
}

void DocumentFileFollower::onChange()
{
    if (!m_settle.isActive())
        m_sinceFirstChange.start();
    const qint64 left = longestWaitMilliseconds - m_sinceFirstChange.elapsed();
    m_settle.start(static_cast<int>(std::clamp<qint64>(left, 0, settleMilliseconds)));
}

void DocumentFileFollower::onIdle()
{
    if (m_document.GetPathName() != m_followedPath || (m_bLookPending && !documentIsBusy()))
        lookAtFile();
}

void DocumentFileFollower::lookAtFile()
{
    // The document took another name (Save As), or none: that is the file to follow now.
    if (m_document.GetPathName() != m_followedPath) {
        const CString path = m_document.GetPathName();
        follow(path, FileState::of(path));
        return;
    }
    if (m_followedPath.IsEmpty())
        return;
    if (documentIsBusy()) {
        m_bLookPending = true;
        return;
    }
    m_bLookPending = false;

    const FileState now = FileState::of(m_followedPath);
    // A file renamed over the old one is a new file, and its watch a new watch.
    if (now.inode != m_lastSeen.inode || now.device != m_lastSeen.device ||
        !m_watcher.files().contains(m_watchedFile))
        watchFile(now);
    if (now == m_lastSeen)
        return;
    if (now.missing()) {
        // An editor that moves the old file away before it writes the new one
        // leaves the name empty for a moment; only a file gone for a while is told.
        if (!m_missingSince.isValid())
            m_missingSince.start();
        const qint64 left = removalGraceMilliseconds - m_missingSince.elapsed();
        if (left > 0) {
            m_settle.start(static_cast<int>(left));
            return;
        }
        m_lastSeen = now;
        report(fileNameOf(m_followedPath) + " was removed; showing its last contents");
        return;
    }
    m_missingSince.invalidate();
    m_lastSeen = now;
    readAgain();
}

void DocumentFileFollower::watchFile(const FileState& state)
{
    if (!m_watchedFile.isEmpty() && m_watcher.files().contains(m_watchedFile))
        m_watcher.removePath(m_watchedFile);
    m_watchedFile.clear();
    const QString file = fromPath(m_followedPath);
    if (state.error == 0 && m_watcher.addPath(file))
        m_watchedFile = file;
}

void DocumentFileFollower::readAgain()
{
    BOOL bOpened = FALSE;
    CString message;
    {
        AfxMessageCapture capture;
        bOpened = m_document.OnOpenDocument(m_followedPath);
        message = capture.GetText();
    }
    if (!bOpened) {
        report(reasonOf(message, m_followedPath) + "; showing its last contents");
        return;
    }
    m_document.UpdateAllViews(nullptr);
    report(CString());
}

void DocumentFileFollower::report(const CString& text)
{
    if (text == m_strReported)
        return;
    CFrameWnd* pFrame = frame();
    // Taking a line back leaves alone whatever has taken its place since.
    if (pFrame && (!text.IsEmpty() || pFrame->GetMessageText() == m_strReported))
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
