#include "ColumnWorkers.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <pthread.h>
#include <sched.h>

struct ColumnWorkers::Worker {
    std::condition_variable wake;
    bool hasJob = false;
    std::thread thread;
};

namespace {

constexpr int LARGEST_THREAD_SETTING = 256;

} // namespace

ColumnWorkers::ColumnWorkers(int threadCount) : m_threadCount(std::max(threadCount, 1)) {}

void ColumnWorkers::StartWorkers()
{
    for (int i = 1; i < m_threadCount; ++i)
        m_workers.push_back(std::make_unique<Worker>());
    for (const std::unique_ptr<Worker>& worker : m_workers) {
        worker->thread = std::thread([this, &worker = *worker] { WorkLoop(worker); });
        pthread_setname_np(worker->thread.native_handle(), "columns");
    }
}

ColumnWorkers::~ColumnWorkers()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    for (const std::unique_ptr<Worker>& worker : m_workers)
        worker->wake.notify_one();
    for (const std::unique_ptr<Worker>& worker : m_workers)
        worker->thread.join();
}

void ColumnWorkers::RunParts(int partCount, int threadCount, const void* context, PartFunction function)
{
    const int helperCount = std::min({threadCount, ThreadCount(), partCount}) - 1;
    if (helperCount <= 0) {
        for (int part = 0; part < partCount; ++part)
            function(context, part);
        return;
    }
    const std::lock_guard turn(m_jobTurn);
    if (m_workers.empty())
        StartWorkers();
    {
        const std::lock_guard lock(m_mutex);
        m_context = context;
        m_function = function;
        m_partCount = partCount;
        m_nextPart.store(0, std::memory_order_relaxed);
        m_workersInJob = helperCount;
        for (int i = 0; i < helperCount; ++i)
            m_workers[static_cast<std::size_t>(i)]->hasJob = true;
    }
    for (int i = 0; i < helperCount; ++i)
        m_workers[static_cast<std::size_t>(i)]->wake.notify_one();
    TakeParts();
    std::unique_lock lock(m_mutex);
    m_jobDone.wait(lock, [this] { return m_workersInJob == 0; });
}

void ColumnWorkers::TakeParts()
{
    for (int part = m_nextPart.fetch_add(1, std::memory_order_relaxed); part < m_partCount;
         part = m_nextPart.fetch_add(1, std::memory_order_relaxed))
        m_function(m_context, part);
}

void ColumnWorkers::WorkLoop(Worker& worker)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        worker.wake.wait(lock, [&] { return worker.hasJob || m_stopping; });
        if (m_stopping)
            return;
        worker.hasJob = false;
        lock.unlock();
        TakeParts();
        lock.lock();
        if (--m_workersInJob == 0)
            m_jobDone.notify_one();
    }
}

int AffinityProcessorCount()
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof processors, &processors) == 0)
        return std::max(CPU_COUNT(&processors), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

int ColumnThreadCount(const char* setting, int processorCount)
{
    if (setting != nullptr && *setting != '\0') {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(setting, &end, 10);
        if (errno == 0 && *end == '\0' && value >= 1 && value <= LARGEST_THREAD_SETTING)
            return static_cast<int>(value);
    }
    return std::max(processorCount, 1);
}

ColumnWorkers& SharedColumnWorkers()
{
    static ColumnWorkers workers(
        ColumnThreadCount(std::getenv("SINUSCRIBE_THREADS"), AffinityProcessorCount()));
    return workers;
}
