#pragma once

#include <atomic>

// A way to cut short the reading done on one thread from another: while one
// lives on a thread, every CFile read on that thread finds the end of its file
// once the flag it watches is set. Reading a large file that nobody wants any
// more then ends at once, whatever reads it.
class AfxReadStop {
public:
    explicit AfxReadStop(const std::atomic<bool>& bStop);
    ~AfxReadStop();
    AfxReadStop(const AfxReadStop&) = delete;
    AfxReadStop& operator=(const AfxReadStop&) = delete;

    // Whether the reading on the calling thread has been stopped.
    static bool IsRequested();

private:
    const std::atomic<bool>& m_bStop;
    const AfxReadStop* m_pOuter;
};
