#include "ColumnWorkers.h"

#include <afx/core/objects/AfxMemory.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <pthread.h>
#include <sched.h>
#include <utility>

struct ColumnWorkers::Worker {
    std::condition_variable wake;
    ColumnWorkers* pool = nullptr;
    // Guarded by the pool's m_mutex; it tells a real job from a spurious wakeup and keeps workers
    // not chosen for the job asleep.
    bool hasJob = false;
    pthread_t thread{};
};

namespace {

constexpr int LARGEST_THREAD_SETTING = 256;

// Null stands for the shared pool. Being per thread, an override here leaves the other threads'
// choice alone.
thread_local ColumnWorkers* workersInUse = nullptr;

// Workers evaluate columns into their caller's storage and need little
// stack; the system's default (the stack limit, often 8 MiB each) would take
// the memory the work itself needs.
constexpr size_t kWorkerStackSize = size_t(1) << 20;

// Attributes that give a thread a worker's stack, for the threads this pool
// makes alone: the process's defaults stay as they are.
class WorkerAttributes {
public:
    WorkerAttributes()
    {
        pthread_attr_init(&m_attributes);
        pthread_attr_setstacksize(&m_attributes, kWorkerStackSize);
    }
    ~WorkerAttributes() { pthread_attr_destroy(&m_attributes); }
    WorkerAttributes(const WorkerAttributes&) = delete;
    WorkerAttributes& operator=(const WorkerAttributes&) = delete;

    const pthread_attr_t* get() const { return &m_attributes; }

private:
    pthread_attr_t m_attributes{};
};

} // namespace

ColumnWorkers::ColumnWorkers(int threadCount) : m_threadCount(std::max(threadCount, 1)) {}

void ColumnWorkers::StartWorkers()
{
    // Short of memory for the pool's own records, the caller does the work alone.
    try {
        m_workers.reserve(static_cast<std::size_t>(m_threadCount));
    } catch (const std::bad_alloc&) {
        return;
    }
    const WorkerAttributes attributes;
    for (int i = 1; i < m_threadCount; ++i) {
        // A worker is made only while the work keeps its reserve after it.
        if (!AfxHasMemoryToSpare(kWorkerStackSize + AFX_DRAWING_MEMORY_RESERVE))
            break;
        std::unique_ptr<Worker> worker;
        try {
            worker = std::make_unique<Worker>();
        } catch (const std::bad_alloc&) {
            break;
        }
        worker->pool = this;
        if (pthread_create(&worker->thread, attributes.get(), &ColumnWorkers::WorkerMain, worker.get()) !=
            0) {
            // No more threads are to be had (their stacks take memory): the
            // columns are shared among those that started, or done here.
            break;
        }
        pthread_setname_np(worker->thread, "columns");
        m_workers.push_back(std::move(worker));
    }
}

ColumnWorkers::~ColumnWorkers()
{
    {
        // Set under the mutex, or a worker that has just tested its condition and is about to
        // sleep could miss both the flag and the notification.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    for (const std::unique_ptr<Worker>& worker : m_workers)
        worker->wake.notify_one();
    for (const std::unique_ptr<Worker>& worker : m_workers)
        pthread_join(worker->thread, nullptr);
}

void ColumnWorkers::Start()
{
    const std::lock_guard turn(m_jobTurn);
    if (m_workers.empty() && m_threadCount > 1)
        StartWorkers();
}

namespace {

std::uint64_t HandOutState(std::uint32_t jobNumber, int nextPart)
{
    return std::uint64_t{jobNumber} << 32 | static_cast<std::uint32_t>(nextPart);
}

} // namespace

void ColumnWorkers::RunParts(int partCount, int threadCount, PartCall work, PartCall partsDone)
{
    std::unique_lock turn(m_jobTurn, std::defer_lock);
    int helperCount = std::min({threadCount, ThreadCount(), partCount}) - 1;
    if (helperCount > 0) {
        turn.lock();
        if (m_workers.empty())
            StartWorkers();
        helperCount = std::min(helperCount, static_cast<int>(m_workers.size()));
    }
    if (helperCount <= 0) {
        if (turn.owns_lock())
            turn.unlock();
        for (int part = 0; part < partCount; ++part) {
            work(part);
            if (partsDone)
                partsDone(part + 1);
        }
        return;
    }
    if (partsDone && m_partFinishedSize < partCount) {
        m_partFinished = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(partCount));
        m_partFinishedSize = partCount;
    }
    if (partsDone) {
        for (int part = 0; part < partCount; ++part)
            m_partFinished[static_cast<std::size_t>(part)].store(false, std::memory_order_relaxed);
    }
    const Job job{work, partsDone, partCount, ++m_jobCount, partsDone ? m_partFinished.get() : nullptr};
    {
        const std::lock_guard lock(m_mutex);
        m_job = job;
        m_failure = nullptr;
        m_bFailed.store(false, std::memory_order_relaxed);
        m_handOut.store(HandOutState(job.number, 0), std::memory_order_relaxed);
        m_finishedParts.store(0, std::memory_order_relaxed);
        for (int i = 0; i < helperCount; ++i)
            m_workers[static_cast<std::size_t>(i)]->hasJob = true;
    }
    for (int i = 0; i < helperCount; ++i)
        m_workers[static_cast<std::size_t>(i)]->wake.notify_one();
    TakeOwnShare(job);
}

void ColumnWorkers::TakeOwnShare(const Job& job)
{
    bool inOwnPart = false;
    try {
        int reported = 0;
        for (int part = TakePart(job); part >= 0; part = TakePart(job)) {
            inOwnPart = true;
            RunPart(job, part);
            inOwnPart = false;
            if (job.partsDone)
                ReportPartsDone(job, reported);
        }
        if (job.partsDone) {
            // The count changes whenever a part is finished, so a part
            // finished after the flags were read ends the wait at once.
            while (reported < job.partCount && !m_bFailed.load(std::memory_order_acquire)) {
                const int finished = m_finishedParts.load(std::memory_order_acquire);
                ReportPartsDone(job, reported);
                if (reported < job.partCount)
                    m_finishedParts.wait(finished, std::memory_order_acquire);
            }
        }
        WaitForFinishedParts(job.partCount);
    } catch (...) {
        // What the parts work on belongs to the caller, whose frames the
        // exception is about to leave: no part is handed out any more, and
        // the ones being worked on are finished first.
        const int handedOut = StopHandingOut(job);
        WaitForFinishedParts(handedOut - (inOwnPart ? 1 : 0));
        m_failure = nullptr;
        throw;
    }
    if (m_bFailed.load(std::memory_order_acquire))
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

int ColumnWorkers::TakePart(const Job& job)
{
    std::uint64_t state = m_handOut.load(std::memory_order_relaxed);
    for (;;) {
        const int part = static_cast<int>(static_cast<std::uint32_t>(state));
        if (state >> 32 != job.number || part >= job.partCount)
            return -1;
        if (m_handOut.compare_exchange_weak(state, state + 1, std::memory_order_relaxed))
            return part;
    }
}

void ColumnWorkers::RunPart(const Job& job, int part)
{
    job.work(part);
    if (job.partFinished != nullptr)
        job.partFinished[static_cast<std::size_t>(part)].store(true, std::memory_order_release);
    m_finishedParts.fetch_add(1, std::memory_order_release);
    // Every count may be the one the caller waits for: a caller whose own
    // part threw waits for fewer than all. Telling no waiter costs no call
    // to the system.
    m_finishedParts.notify_one();
}

void ColumnWorkers::KeepFailure(const Job& job)
{
    const int neverHandedOut = job.partCount - StopHandingOut(job);
    {
        const std::lock_guard lock(m_mutex);
        if (!m_failure)
            m_failure = std::current_exception();
    }
    // A caller waiting for the parts done in order waits no more.
    m_bFailed.store(true, std::memory_order_release);
    m_finishedParts.fetch_add(neverHandedOut + 1, std::memory_order_release);
    m_finishedParts.notify_one();
}

void ColumnWorkers::ReportPartsDone(const Job& job, int& reported)
{
    int done = reported;
    while (done < job.partCount &&
           job.partFinished[static_cast<std::size_t>(done)].load(std::memory_order_acquire))
        ++done;
    if (done > reported) {
        reported = done;
        job.partsDone(done);
    }
}

int ColumnWorkers::StopHandingOut(const Job& job)
{
    const std::uint64_t state =
        m_handOut.exchange(HandOutState(job.number, job.partCount), std::memory_order_relaxed);
    return std::min(static_cast<int>(static_cast<std::uint32_t>(state)), job.partCount);
}

void ColumnWorkers::WaitForFinishedParts(int count)
{
    for (int finished = m_finishedParts.load(std::memory_order_acquire); finished < count;
         finished = m_finishedParts.load(std::memory_order_acquire))
        m_finishedParts.wait(finished, std::memory_order_acquire);
}

void* ColumnWorkers::WorkerMain(void* worker) noexcept
{
    Worker& started = *static_cast<Worker*>(worker);
    // A thread's first allocation makes the C library's allocator an arena of
    // the thread's own (a reservation of 64 MiB and its first pages), which
    // took 0.2 to 0.3 ms in the first part a worker took of a PNG export's
    // encoding, where its fellows waited on it: made here, as the worker
    // starts, the arena is there when the work comes.
    void* volatile firstBlock = std::malloc(1);
    std::free(firstBlock);
    started.pool->WorkLoop(started);
    return nullptr;
}

void ColumnWorkers::WorkLoop(Worker& worker)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        worker.wake.wait(lock, [&] { return worker.hasJob || m_stopping; });
        if (m_stopping)
            return;
        worker.hasJob = false;
        const Job job = m_job;
        lock.unlock();
        try {
            for (int part = TakePart(job); part >= 0; part = TakePart(job))
                RunPart(job, part);
        } catch (...) {
            KeepFailure(job);
        }
        lock.lock();
    }
}

int AffinityProcessorCount()
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    // The call can fail, for instance where the system has more processors than cpu_set_t holds;
    // hardware_concurrency may then answer 0, hence the floor of 1.
    if (sched_getaffinity(0, sizeof processors, &processors) == 0)
        return std::max(CPU_COUNT(&processors), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

int ColumnThreadCount(const char* setting, int processorCount)
{
    if (setting != nullptr && *setting != '\0') {
        char* end = nullptr;
        // strtol reports overflow only through errno and never clears it. "8" gives 8, while "8x",
        // "0" and "300" fall back to the processor count.
        errno = 0;
        const long value = std::strtol(setting, &end, 10);
        if (errno == 0 && *end == '\0' && value >= 1 && value <= LARGEST_THREAD_SETTING)
            return static_cast<int>(value);
    }
    return std::max(processorCount, 1);
}

ColumnWorkers& SharedColumnWorkers()
{
    // The environment and the mask are read once, at the first call; later changes do not resize
    // the pool.
    static ColumnWorkers workers(
        ColumnThreadCount(std::getenv("SINUSCRIBE_THREADS"), AffinityProcessorCount()));
    return workers;
}

ColumnWorkers& CurrentColumnWorkers()
{
    return workersInUse != nullptr ? *workersInUse : SharedColumnWorkers();
}

ColumnWorkersInUse::ColumnWorkersInUse(ColumnWorkers& workers) : m_previous(workersInUse)
{
    workersInUse = &workers;
}

// Putting the previous pool back lets overrides nest, provided they end in reverse order on the
// thread that made them.
ColumnWorkersInUse::~ColumnWorkersInUse()
{
    workersInUse = m_previous;
}
