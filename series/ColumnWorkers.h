#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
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

    // Makes the workers now rather than for the first job that needs them:
    // their stacks take memory, which work that checks its memory before it
    // starts (an export) must see taken already.
    void Start();

    // Calls work(part) once for every part from 0 to partCount - 1, on at most
    // threadCount threads (the calling one among them), and returns when all
    // have returned. Parts are handed out in order to whichever thread is free
    // next, so a thread the system holds back takes fewer of them, and one
    // not yet awake when the last part is done takes none and is not waited
    // for. Jobs from several threads take their turns.
    template <typename Work> void Run(int partCount, int threadCount, const Work& work)
    {
        RunParts(partCount, threadCount, PartCall(work), PartCall());
    }

    // The same, and on the calling thread, between its own parts and while it
    // waits for the others', partsDone(count) each time the parts done from the
    // first on without a gap have grown to count; the last call has partCount.
    template <typename Work, typename Done>
    void Run(int partCount, int threadCount, const Work& work, const Done& partsDone)
    {
        RunParts(partCount, threadCount, PartCall(work), PartCall(partsDone));
    }

private:
    // A callable of the caller's, called with a part's number or a count.
    class PartCall {
    public:
        PartCall() = default;
        template <typename Callable>
        explicit PartCall(const Callable& callable)
            : m_context(&callable),
              m_function([](const void* context, int n) { (*static_cast<const Callable*>(context))(n); })
        {
        }
        explicit operator bool() const { return m_function != nullptr; }
        void operator()(int n) const { m_function(m_context, n); }

    private:
        const void* m_context = nullptr;
        void (*m_function)(const void*, int) = nullptr;
    };
    struct Worker;
    // What a thread needs to know of a job, copied under the mutex by each
    // worker woken for it.
    struct Job {
        PartCall work;
        PartCall partsDone;
        int partCount = 0;
        std::uint32_t number = 0;
        std::atomic<bool>* partFinished = nullptr;
    };

    void RunParts(int partCount, int threadCount, PartCall work, PartCall partsDone);
    void StartWorkers();
    // A worker thread's start. What a part throws there (memory that ran
    // out) is kept for the caller, who throws it once every part handed out
    // has returned; no further part is handed out.
    static void* WorkerMain(void* worker) noexcept;
    void WorkLoop(Worker& worker);
    // The job's next part, or -1 once every part is handed out or the job is
    // over: a worker woken late for a job that has ended takes nothing of it.
    int TakePart(const Job& job);
    // Runs a part taken and counts it finished. Counting it is the last a
    // thread touches of the job: its caller may return as soon as every
    // part is counted.
    void RunPart(const Job& job, int part);
    // A worker's part that threw: its exception is kept for the caller, and
    // the parts never to be handed out are counted finished with it.
    void KeepFailure(const Job& job);
    // The caller's own share of a job's parts, with partsDone the reports of
    // the parts done in order, then the wait for the parts others took.
    void TakeOwnShare(const Job& job);
    void ReportPartsDone(const Job& job, int& reported);
    // Hands out no more of the job's parts; the number handed out so far.
    int StopHandingOut(const Job& job);
    void WaitForFinishedParts(int count);

    const int m_threadCount;
    std::mutex m_jobTurn;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Worker>> m_workers;
    bool m_stopping = false;
    // The job in hand, under m_mutex, for the workers woken for it.
    Job m_job;
    std::uint32_t m_jobCount = 0;
    // The number of the job in hand (high half) and its next part (low
    // half), changed only together, so that a worker holding an earlier
    // job's number can take no part of this one. Taken and counted apart
    // from the mutex, so that a thread taking or finishing a part never
    // waits on one that is handing one out.
    std::atomic<std::uint64_t> m_handOut = 0;
    std::atomic<int> m_finishedParts = 0;
    // What a part threw on a worker, and whether one did (read without the lock).
    std::exception_ptr m_failure;
    std::atomic<bool> m_bFailed{false};
    // Which parts are done, for a job whose caller is told of them.
    std::unique_ptr<std::atomic<bool>[]> m_partFinished;
    int m_partFinishedSize = 0;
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

// The pool the document evaluates its columns on, on this thread: the one the
// innermost ColumnWorkersInUse of this thread names, the shared one otherwise.
ColumnWorkers& CurrentColumnWorkers();

// While it lives, the document's evaluations on this thread run on workers:
// how a caller sets the number of threads of a whole repaint.
class ColumnWorkersInUse {
public:
    explicit ColumnWorkersInUse(ColumnWorkers& workers);
    ~ColumnWorkersInUse();
    ColumnWorkersInUse(const ColumnWorkersInUse&) = delete;
    ColumnWorkersInUse& operator=(const ColumnWorkersInUse&) = delete;

private:
    ColumnWorkers* m_previous;
};
