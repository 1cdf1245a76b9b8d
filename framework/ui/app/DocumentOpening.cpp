/*
 * Reads a document's file through a DocumentReadJob while a nested event loop keeps the window
 * responding, and holds the caller until the outcome is known. Open makes an Opening on the stack;
 * its run starts the job and waits in m_loop, which onRead ends with a result and abandon ends
 * without one. Only after the loop has ended does the document take the contents. Openings under
 * way share one static list, through which a newer opening or AbandonAll ends the earlier ones.
 */
#include "DocumentOpening.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/documents/CDocument.h>
#include <afx/core/files/AfxWholeRead.h>
#include <afx/ui/app/DocumentFileFollower.h>
#include <afx/ui/app/DocumentReadJob.h>
#include <afx/ui/app/FileChangeNotices.h>
#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/CView.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <vector>

namespace {

// How long a reading runs before the status bar tells of it, and how often it
// is told again.
constexpr int silentReadingMilliseconds = 500;
constexpr int progressMilliseconds = 200;

// A path without a slash is returned whole; "/tmp/a.txt" gives "a.txt".
CString fileNameOf(const CString& path)
{
    const std::string& text = path.str();
    const size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? path : CString(text.substr(slash + 1));
}

// Units are powers of 1000, not 1024: 999 gives "999 bytes", 1500 gives "1.5 kB" and 1234567890
// gives "1.23 GB".
CString amountOf(long long nBytes)
{
    CString amount;
    if (nBytes < 1000)
        amount.Format("%lld bytes", nBytes);
    else if (nBytes < 1000LL * 1000)
        amount.Format("%.1f kB", static_cast<double>(nBytes) / 1e3);
    else if (nBytes < 1000LL * 1000 * 1000)
        amount.Format("%.1f MB", static_cast<double>(nBytes) / 1e6);
    else
        amount.Format("%.2f GB", static_cast<double>(nBytes) / 1e9);
    return amount;
}

// One opening under way: its reading, the event loop it waits in, and what
// it tells the status bar.
class Opening : public QObject {
public:
    Opening(CDocument& document, const CString& path, bool bGiveUpIfChanging)
        : m_document(document), m_path(path), m_bGiveUpIfChanging(bGiveUpIfChanging),
          m_notices([this](FileChangeNotices::Notice) {
              // Each notice starts the wait over, so the next read begins only after a full quiet
              // spell. With the timer idle a notice does nothing.
              if (m_quiet.isActive())
                  m_quiet.start(DocumentFileFollower::quietMilliseconds);
          })
    {
        openings().push_back(this);
        m_progress.setSingleShot(true);
        connect(&m_progress, &QTimer::timeout, this, [this] { tellProgress(); });
        m_quiet.setSingleShot(true);
        connect(&m_quiet, &QTimer::timeout, this, [this] { startReading(); });
        // Installed on the application, the filter sees Esc whichever widget has the focus.
        qApp->installEventFilter(this);
    }
    ~Opening() override
    {
        std::erase(openings(), this);
        tell(CString());
    }

    static std::vector<Opening*>& openings()
    {
        static std::vector<Opening*> all;
        return all;
    }

    DocumentOpening::Result run(FileState& before)
    {
        startReading();
        m_loop.exec();
        m_progress.stop();
        m_quiet.stop();
        // Must come before the outcome is looked at, since abandon has already dropped the job.
        if (m_bAbandoned || !m_pRead)
            return DocumentOpening::Result::Abandoned;
        if (m_pRead->outcome() == AfxReadOutcome::Failed) {
            if (!m_pRead->message().IsEmpty())
                AfxMessageBox(m_pRead->message(), m_pRead->messageType());
            return DocumentOpening::Result::Refused;
        }
        // Reached only with m_bGiveUpIfChanging; otherwise onRead keeps the loop running and reads
        // again.
        if (m_pRead->outcome() == AfxReadOutcome::KeptChanging) {
            AfxMessageBox(AfxKeptChangingMessage(m_path), MB_ICONEXCLAMATION);
            return DocumentOpening::Result::Abandoned;
        }
        if (!m_document.TakeContentsOf(m_pRead->document()))
            return DocumentOpening::Result::NotTaken;
        // Written on success alone; with any other result the caller's value stays as it was.
        before = m_pRead->before();
        return DocumentOpening::Result::Opened;
    }

    void abandon()
    {
        m_bAbandoned = true;
        m_pRead.reset();
        // Only asks the loop to end. An opening whose loop has a newer one running inside it
        // returns after that newer one has returned.
        m_loop.quit();
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Esc in a dialog, a menu or the menu bar is theirs.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
            !qobject_cast<QMenu*>(watched) && !qobject_cast<QMenuBar*>(watched)) {
            abandon();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

    void startReading()
    {
        m_notices.stop();
        // A first read lasting one second is told of at about 500, 700 and 900 ms; once a line has
        // been shown, a repeated read is told of after 200 ms.
        m_progress.start(m_bToldOnce ? progressMilliseconds : silentReadingMilliseconds);
        m_pRead = std::make_unique<DocumentReadJob>(
            m_document, m_path, this, [this] { onRead(); }, false);
    }

    void onRead()
    {
        if (m_pRead->outcome() != AfxReadOutcome::KeptChanging || m_bGiveUpIfChanging) {
            m_loop.quit();
            return;
        }
        // Stopped so that a byte count does not overwrite the line shown next.
        m_progress.stop();
        tell(fileNameOf(m_path) + " kept changing while it was read; reading it again once it is quiet");
        m_bToldOnce = true;
        m_notices.watch(m_path);
        // Started whatever watch returned, so the file is read again even when no notices come.
        // The new read starts from the timer, not from inside the finished job's callback.
        m_quiet.start(DocumentFileFollower::quietMilliseconds);
    }

    void tellProgress()
    {
        if (!m_pRead)
            return;
        tell("Reading " + fileNameOf(m_path) + "\u2026 " + amountOf(m_pRead->bytesRead()) + " so far");
        m_bToldOnce = true;
        m_progress.start(progressMilliseconds);
    }

    void tell(const CString& text)
    {
        CFrameWnd* pFrame = CView::FrameOfDocument(m_document);
        // An opening that ended before it told anything has no line to take back.
        if (!pFrame || (text.IsEmpty() && !m_bToldOnce))
            return;
        if (text.IsEmpty())
            pFrame->TakeBackMessageText(m_strTold);
        else
            pFrame->SetMessageText(text);
        m_strTold = text;
    }

    CDocument& m_document;
    const CString m_path;
    const bool m_bGiveUpIfChanging;
    bool m_bAbandoned = false;
    bool m_bToldOnce = false;
    CString m_strTold;
    QEventLoop m_loop;
    QTimer m_progress;
    QTimer m_quiet;
    FileChangeNotices m_notices;
    // Declared last and so destroyed first, while the loop and timers its callback uses still
    // exist.
    std::unique_ptr<DocumentReadJob> m_pRead;
};

} // namespace

DocumentOpening::Result DocumentOpening::Open(CDocument& document, LPCTSTR lpszPathName,
                                              bool bGiveUpIfChanging, FileState& before)
{
    if (!DocumentReadJob::canRead(document) || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Result::NotTaken;
    // A newer opening takes the place of any under way.
    AbandonAll();
    Opening opening(document, lpszPathName, bGiveUpIfChanging);
    return opening.run(before);
}

void DocumentOpening::AbandonAll()
{
    // Walks a copy, so the loop does not depend on the shared list staying unchanged. The entries
    // leave it only as each Opening is destroyed.
    for (Opening* pOpening : std::vector<Opening*>(Opening::openings()))
        pOpening->abandon();
}

bool DocumentOpening::IsUnderWay()
{
    // Stays true after AbandonAll until the abandoned Open calls have returned.
    return !Opening::openings().empty();
}
