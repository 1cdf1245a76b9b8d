/*
 * Reads a file into a fresh document on a worker thread, then queues the done call to the
 * receiver's thread. The worker writes the results without a lock, so they are read only after
 * that call.
 */
#include "DocumentReadJob.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/documents/CDocument.h>
#include <afx/core/files/AfxReadStop.h>
#include <afx/core/objects/CRuntimeClass.h>

#include <QMetaObject>
#include <QObject>

namespace {

// Null when the class has no creation function; read then returns at once and opened() stays
// false, though done is still queued.
CDocument* newDocumentLike(const CDocument& like)
{
    const CRuntimeClass* pClass = like.GetRuntimeClass();
    return pClass && pClass->m_pfnCreateObject ? dynamic_cast<CDocument*>(pClass->CreateObject()) : nullptr;
}

} // namespace

bool DocumentReadJob::canRead(const CDocument& like)
{
    const CRuntimeClass* pClass = like.GetRuntimeClass();
    return pClass && pClass->m_pfnCreateObject;
}

DocumentReadJob::DocumentReadJob(const CDocument& like, const CString& path, QObject* receiver,
                                 std::function<void()> done)
    : m_pDocument(newDocumentLike(like))
{
    // The job goes before its receiver, and a call queued for a receiver that
    // has gone is dropped.
    m_thread = std::thread([this, path, receiver, done = std::move(done)] {
        read(path);
        QMetaObject::invokeMethod(receiver, done, Qt::QueuedConnection);
    });
}

DocumentReadJob::~DocumentReadJob()
{
    // Set before the join, so a long read can end early; the join keeps the members alive while
    // the worker uses them.
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void DocumentReadJob::read(const CString& path)
{
    if (!m_pDocument)
        return;
    AfxReadStop stop(m_bStop);
    AfxMessageCapture capture;
    m_before = FileState::of(path);
    m_bOpened = m_pDocument->OnOpenDocument(path) != FALSE;
    m_after = FileState::of(path);
    m_strMessage = capture.GetText();
}
