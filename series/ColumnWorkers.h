#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Threads that share out the parts of one job between them. They are made once,
// for the first job that needs them, and sleep on a condition variable between
// jobs, so an idle program spends no processor time on them. The thread that
// hands in a job works on it too: a pool of n threads keeps n - 1 workers.
class ColumnWorkers {
public:
    explicit ColumnWorkers(int threadCount);
    ~ColumnWorkers();
    ColumnWorkers(const ColumnWorkers&) = delete;
    ColumnWorkers& operator=(const ColumnWorkers&) = delete;

    int ThreadCount() const { return m_threadCount; }

    // Calls work(part) once for every part from 0 to partCount - 1, on at most
    // threadCount threads (the calling one among them), and returns when all
    // have returned. Parts go to whichever thread is free next, so a thread the
    // system holds back takes fewer of them. Jobs from several threads take
    // their turns.
    template <typename Work> void Run(int partCount, int threadCount, const Work& work)
    {
        RunParts(partCount, threadCount, &work,
                 [](const void* context, int part) { (*static_cast<const Work*>(context))(part); });
    }

private:
    using PartFunction = void (*)(const void* context, int part);
    struct Worker;

    void RunParts(int partCount, int threadCount, const void* context, PartFunction function);
    void StartWorkers();
    void WorkLoop(Worker& worker);
    void TakeParts();

    const int m_threadCount;
    std::mutex m_jobTurn;
    std::mutex m_mutex;
    std::condition_variable m_jobDone;
    std::vector<std::unique_ptr<Worker>> m_workers;
    bool m_stopping = false;
    // The job in hand, read by the workers that were woken for it.
    const void* m_context = nullptr;
    PartFunction m_function = nullptr;
    int m_partCount = 0;
    // Taken apart from the mutex, so that taking a part never waits on a
    // thread that is handing one out.
    std::atomic<int> m_nextPart = 0;
    int m_workersInJob = 0;
};

// The processors this process may run on (its affinity mask), at least 1.
int AffinityProcessorCount();

// The threads the columns are evaluated on: the setting when it is a whole
// number from 1 to 256, the processor count otherwise (no setting, or one that
// is not such a number).
int ColumnThreadCount(const char* setting, int processorCount);

// The process's one pool, made on first use with ColumnThreadCount of the
// environment variable SINUSCRIBE_THREADS and the affinity mask.
ColumnWorkers& SharedColumnWorkers();
