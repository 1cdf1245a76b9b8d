/*
 * Carries a termination signal from its handler into the Qt event loop through a pipe. The handler
 * writes one byte, the notifier wakes the loop, and takeRequest restores the default actions
 * before it runs the callback. The pipe is a global because a signal handler is given no object to
 * work on.
 */
#include "AfxTerminationRequests.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRequestSignals[] = {SIGTERM, SIGINT, SIGHUP};

int requestPipe[2] = {-1, -1};

void writeRequest(int signalNumber)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    (void)!::write(requestPipe[1], &byte, 1);
    errno = savedErrno;
}

void setActions(void (*handler)(int))
{
    for (int signalNumber : kRequestSignals) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace

AfxTerminationRequests::AfxTerminationRequests(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), m_onRequest(std::move(onRequest))
{
    // Non-blocking, so that the handler cannot hang on a full pipe and the draining loop in
    // takeRequest ends once the pipe is empty.
    if (::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { takeRequest(); });
    setActions(writeRequest);
}

AfxTerminationRequests::~AfxTerminationRequests()
{
    // The handler goes before the pipe closes, so a late signal does not write to a closed
    // descriptor.
    setActions(SIG_DFL);
    delete m_notifier;
    for (int& end : requestPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void AfxTerminationRequests::takeRequest()
{
    char bytes[16];
    while (::read(requestPipe[0], bytes, sizeof bytes) > 0) {
    }
    setActions(SIG_DFL);
    m_notifier->setEnabled(false);
    if (m_onRequest)
        m_onRequest();
}
