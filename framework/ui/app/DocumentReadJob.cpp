#include "DocumentReadJob.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/documents/CDocument.h>
#include <afx/core/files/AfxReadStop.h>
#include <afx/core/objects/CRuntimeClass.h>

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Null when the class has no creation function; read then returns at once and opened() stays
// false, though done is still queued.
CDocument* newDocumentLike(const CDocument& like)
{
    const CRuntimeClass* pClass = like.GetRuntimeClass();
    return pClass && pClass->m_pfnCreateObject ? dynamic_cast<CDocument*>(pClass->CreateObject()) : nullptr;
}

} // namespace

// What the reading thread and the job share; the thread holds it as long as it
// runs, so a job gone first leaves it nothing dangling.
struct DocumentReadJob::Reading {
    std::unique_ptr<CDocument> pDocument;
    std::atomic<bool> bStop{false};
    std::atomic<long long> nBytesRead{0};
    AfxReadOutcome outcome = AfxReadOutcome::Failed;
    bool bEchoMessages = true;
    CString strMessage;
    UINT nMessageType = 0;
    FileState before;
    // Held while the result is handed over, so that a job going away either
    // comes first and is told nothing, or comes after the call is queued.
    std::mutex handOver;
    bool bAbandoned = false;

    void read(const CString& path)
    {
        if (!pDocument)
            return;
        AfxReadStop stop(bStop);
        AfxMessageCapture capture(bEchoMessages);
        before = FileState::of(path);
        outcome = AfxReadWhole(
            path, [&] { return pDocument->OnOpenDocument(path) != FALSE; }, &nBytesRead);
        strMessage = capture.GetText();
        nMessageType = capture.GetType();
    }
};

bool DocumentReadJob::canRead(const CDocument& like)
{
    const CRuntimeClass* pClass = like.GetRuntimeClass();
    return pClass && pClass->m_pfnCreateObject;
}

DocumentReadJob::DocumentReadJob(const CDocument& like, const CString& path, QObject* receiver,
                                 std::function<void()> done, bool bEchoMessages)
    : m_pReading(std::make_shared<Reading>())
{
    m_pReading->pDocument.reset(newDocumentLike(like));
    m_pReading->bEchoMessages = bEchoMessages;
    // A call queued for a receiver that has gone is dropped by Qt; one for a
    // job that has gone is never queued.
    std::thread([pReading = m_pReading, path, receiver, done = std::move(done)] {
        pReading->read(path);
        const std::lock_guard<std::mutex> lock(pReading->handOver);
        if (!pReading->bAbandoned)
            QMetaObject::invokeMethod(receiver, done, Qt::QueuedConnection);
    }).detach();
}

DocumentReadJob::~DocumentReadJob()
{
    m_pReading->bStop = true;
    const std::lock_guard<std::mutex> lock(m_pReading->handOver);
    m_pReading->bAbandoned = true;
}

AfxReadOutcome DocumentReadJob::outcome() const
{
    return m_pReading->outcome;
}

const CString& DocumentReadJob::message() const
{
    return m_pReading->strMessage;
}

UINT DocumentReadJob::messageType() const
{
    return m_pReading->nMessageType;
}

const FileState& DocumentReadJob::before() const
{
    return m_pReading->before;
}

CDocument& DocumentReadJob::document() const
{
    return *m_pReading->pDocument;
}

long long DocumentReadJob::bytesRead() const
{
    return m_pReading->nBytesRead.load(std::memory_order_relaxed);
}
