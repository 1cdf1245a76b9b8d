#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP, what a session's end, `kill` or Ctrl+C
// send, into a request that the event loop handles like any other event: the
// signal handler only writes to a pipe, and a notifier on the pipe's other end
// calls onRequest in the loop. After the first request the signals take their
// usual action again, so a second one ends a program that cannot close. One
// object at a time.
class AfxTerminationRequests : public QObject {
public:
    explicit AfxTerminationRequests(std::function<void()> onRequest, QObject* parent = nullptr);
    ~AfxTerminationRequests() override;
    AfxTerminationRequests(const AfxTerminationRequests&) = delete;
    AfxTerminationRequests& operator=(const AfxTerminationRequests&) = delete;

private:
    void takeRequest();

    std::function<void()> m_onRequest;
    QSocketNotifier* m_notifier = nullptr;
};
