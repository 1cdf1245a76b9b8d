/*
 * Links the stops living on a thread into a stack through a thread-local pointer. Stops must be
 * destroyed in reverse order of creation, as scoped locals are.
 */
#include "AfxReadStop.h"

namespace {

const AfxReadStop*& innermostStop()
{
    thread_local const AfxReadStop* pStop = nullptr;
    return pStop;
}

} // namespace

AfxReadStop::AfxReadStop(const std::atomic<bool>& bStop) : m_bStop(bStop), m_pOuter(innermostStop())
{
    innermostStop() = this;
}

AfxReadStop::~AfxReadStop()
{
    innermostStop() = m_pOuter;
}

bool AfxReadStop::IsRequested()
{
    // An outer stop also ends reading done under an inner one.
    for (const AfxReadStop* pStop = innermostStop(); pStop; pStop = pStop->m_pOuter) {
        if (pStop->m_bStop.load(std::memory_order_relaxed))
            return true;
    }
    return false;
}
