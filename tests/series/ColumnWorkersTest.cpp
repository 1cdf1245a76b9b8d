#include "ColumnWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct PartsCase {
    const char* name;
    int poolThreads;
    int partCount;
    // The smaller of poolThreads and threadLimit bounds the threads of a job, the caller included:
    // 8 and 2 allow two threads, 6 and 1 leave the caller alone.
    int threadLimit;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of its
// raw bytes.
void PrintTo(const PartsCase& row, std::ostream* out)
{
    *out << row.name;
}

class ColumnWorkersParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(ColumnWorkersParts, RunEveryPartOnceOnNoMoreThreadsThanAllowed)
{
    const PartsCase& c = GetParam();
    ColumnWorkers workers(c.poolThreads);
    // Twice, so that the second job finds the workers asleep after the first.
    for (int job = 0; job < 2; ++job) {
        std::vector<std::atomic<int>> calls(static_cast<std::size_t>(c.partCount));
        std::mutex mutex;
        std::set<std::thread::id> threads;
        workers.Run(c.partCount, c.threadLimit, [&](int part) {
            {
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            std::this_thread::yield();
            // Counted as it returns, so that a call still running when Run
            // returns is one missing.
            calls[static_cast<std::size_t>(part)].fetch_add(1);
        });
        for (int part = 0; part < c.partCount; ++part)
            ASSERT_EQ(calls[static_cast<std::size_t>(part)].load(), 1) << "part " << part << ", job " << job;
        EXPECT_LE(static_cast<int>(threads.size()), std::min(c.poolThreads, c.threadLimit)) << "job " << job;
        if (std::min(c.poolThreads, c.threadLimit) == 1 && c.partCount > 0) {
            EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
}

// The caller hears of the parts done in order, each count larger than the last,
// and never before every part it counts has returned.
TEST_P(ColumnWorkersParts, TellTheCallerOfThePartsDoneInOrder)
{
    const PartsCase& c = GetParam();
    ColumnWorkers workers(c.poolThreads);
    // The caller reads these flags while other parts may still be running, so they have to be
    // atomic.
    std::vector<std::atomic<bool>> returned(static_cast<std::size_t>(c.partCount));
    std::vector<int> counts;
    const std::thread::id caller = std::this_thread::get_id();
    workers.Run(
        c.partCount, c.threadLimit,
        [&](int part) {
            // Yielding before the flag is set widens the gap between a part's start and its
            // return, which makes a count reported too early more likely to be caught.
            std::this_thread::yield();
            returned[static_cast<std::size_t>(part)].store(true);
        },
        [&](int done) {
            // Because progress is told on the calling thread, counts needs no lock.
            EXPECT_EQ(std::this_thread::get_id(), caller);
            // A count covers the parts from 0 up, not just as many as have finished: with parts 0
            // and 2 back and part 1 still running, at most 1 may be told.
            for (int part = 0; part < done; ++part)
                EXPECT_TRUE(returned[static_cast<std::size_t>(part)].load())
                    << "part " << part << " of " << done;
            // Counts may skip values, so the test asks for growth and for the right last value,
            // not for one call per part.
            if (!counts.empty()) {
                EXPECT_GT(done, counts.back());
            }
            counts.push_back(done);
        });
    // A job without parts must not report even a zero.
    if (c.partCount == 0) {
        EXPECT_TRUE(counts.empty());
        return;
    }
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), c.partCount);
}

// The lambda makes each row's name part of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Jobs, ColumnWorkersParts,
                         ::testing::Values(PartsCase{"OneThreadRunsAllOnTheCaller", 1, 9, 8},
                                           PartsCase{"LimitOfOneRunsAllOnTheCaller", 6, 9, 1},
                                           PartsCase{"FewerPartsThanThreads", 8, 3, 8},
                                           PartsCase{"ManyPartsOnThreeThreads", 3, 257, 3},
                                           PartsCase{"LimitBelowThePool", 8, 100, 2},
                                           PartsCase{"NoParts", 4, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A part that runs out of memory on a worker thread reaches the caller, as
// one on the caller's own thread does, once every thread has left the job,
// whether or not the caller hears of the parts done; the pool takes the next
// job as before.
TEST(ColumnWorkersFailure, APartsLackOfMemoryOnAWorkerReachesTheCaller)
{
    for (const bool bReportsParts : {false, true}) {
        ColumnWorkers workers(4);
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> workerFailed{false};
        const auto work = [&](int) {
            if (std::this_thread::get_id() != caller) {
                workerFailed = true;
                throw std::bad_alloc();
            }
            // The caller's part lasts until a worker has taken one, or a
            // while that no worker needs to start.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!workerFailed && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
        };
        bool bThrown = false;
        try {
            if (bReportsParts)
                workers.Run(64, 4, work, [](int) {});
            else
                workers.Run(64, 4, work);
        } catch (const std::bad_alloc&) {
            bThrown = true;
        }
        if (!workerFailed)
            GTEST_SKIP() << "no worker thread could be started";
        EXPECT_TRUE(bThrown) << (bReportsParts ? "with" : "without") << " the parts done";
        std::atomic<int> calls{0};
        workers.Run(64, 4, [&](int) { ++calls; });
        EXPECT_EQ(calls.load(), 64);
    }
}

struct SettingCase {
    const char* name;
    const char* setting;
    int processorCount;
    int expected;
};

void PrintTo(const SettingCase& row, std::ostream* out)
{
    *out << row.name;
}

class ColumnThreadSetting : public ::testing::TestWithParam<SettingCase> {};

// The whole text has to be a number in range: "4x" with 7 processors gives 7, not 4. A valid
// setting is not capped by the processors, so "32" on 4 stays 32. The fallback itself is at least
// 1, as the row with no setting and a count of 0 shows.
TEST_P(ColumnThreadSetting, IsAWholeNumberFromOneTo256OrElseTheProcessorCount)
{
    const SettingCase& c = GetParam();
    EXPECT_EQ(ColumnThreadCount(c.setting, c.processorCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ColumnThreadSetting,
    ::testing::Values(SettingCase{"NoSetting", nullptr, 15, 15}, SettingCase{"Empty", "", 6, 6},
                      SettingCase{"One", "1", 15, 1}, SettingCase{"MoreThanTheProcessors", "32", 4, 32},
                      SettingCase{"TheLargest", "256", 4, 256}, SettingCase{"BeyondTheLargest", "257", 4, 4},
                      SettingCase{"Zero", "0", 7, 7}, SettingCase{"Negative", "-3", 7, 7},
                      SettingCase{"NotANumber", "four", 7, 7}, SettingCase{"TrailingLetters", "4x", 7, 7},
                      SettingCase{"NoProcessorCounted", nullptr, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The count follows the mask the thread may run on, not the machine's processors.
TEST(AffinityProcessorCount, FollowsTheAffinityMask)
{
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    // The allowed processors need not start at 0 or be consecutive, so the narrowed masks below
    // are built from this list.
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &original))
            allowed.push_back(cpu);
    }
    EXPECT_EQ(AffinityProcessorCount(), static_cast<int>(allowed.size()));
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}}) {
        if (allowed.size() < count)
            continue;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (std::size_t i = 0; i < count; ++i)
            CPU_SET(allowed[i], &narrowed);
        ASSERT_EQ(sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
        // The count is kept and the mask put back before the comparison, so the next round and
        // later tests run under the original mask.
        const int counted = AffinityProcessorCount();
        ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
        EXPECT_EQ(counted, static_cast<int>(count));
    }
}

// This process's threads named "columns", by their folders in /proc.
std::vector<std::filesystem::path> WorkerTasks()
{
    std::vector<std::filesystem::path> tasks;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "columns")
            tasks.push_back(task.path());
    }
    return tasks;
}

// The scheduling state ('R' running, 'S' asleep, ...) of each of this
// process's threads named "columns".
std::vector<char> WorkerStates()
{
    std::vector<char> states;
    for (const std::filesystem::path& task : WorkerTasks()) {
        std::ifstream stat(task / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t nameEnd = line.rfind(')');
        if (nameEnd != std::string::npos && nameEnd + 2 < line.size())
            states.push_back(line[nameEnd + 2]);
    }
    return states;
}

// A worker that spun between jobs would show as running for as long as it
// spun; the pool's must all be found asleep once the job is done.
TEST(ColumnWorkersIdle, SleepAfterAJob)
{
    ColumnWorkers workers(4);
    std::atomic<int> sum = 0;
    workers.Run(64, 4, [&](int part) { sum += part; });
    ASSERT_EQ(sum.load(), 64 * 63 / 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<char> states = WorkerStates();
    // Run may return before the workers have gone back to sleep, so the states are sampled until
    // all three show 'S' or ten seconds have passed.
    while (states != std::vector<char>(3, 'S') && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        states = WorkerStates();
    }
    EXPECT_EQ(states, std::vector<char>(3, 'S'));
}

} // namespace

namespace {

// Returns 0 on failure, which matches no expected size and so fails the test that compares it.
std::size_t StackSizeOfThisThread()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return 0;
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

std::size_t DefaultStackSize()
{
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return 0;
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

// Workers need little stack, and get it through their own attributes: a
// thread that any other part of the process makes keeps the default.
TEST(ColumnWorkersStacks, AreTheWorkersOwnAndLeaveTheDefaultAlone)
{
    const std::size_t defaultBefore = DefaultStackSize();
    // If the default were already 1 MiB, a worker's own size could not be told from an inherited
    // one.
    ASSERT_NE(defaultBefore, std::size_t{1} << 20);
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::set<std::size_t> workerStacks;
    ColumnWorkers workers(4);
    workers.Run(64, 4, [&](int) {
        if (std::this_thread::get_id() != caller) {
            const std::lock_guard lock(mutex);
            workerStacks.insert(StackSizeOfThisThread());
            return;
        }
        // The caller's parts wait for a worker to take one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Without this wait the caller might finish all 64 parts before a worker wakes, leaving no
        // size to check. The lock is released before each yield so that a worker can record its
        // size. Past the deadline the parts return, and the empty set fails the comparison below
        // instead of hanging the test.
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                if (!workerStacks.empty() || std::chrono::steady_clock::now() > deadline)
                    return;
            }
            std::this_thread::yield();
        }
    });
    EXPECT_EQ(workerStacks, std::set<std::size_t>{std::size_t{1} << 20});
    EXPECT_EQ(DefaultStackSize(), defaultBefore);
}

} // namespace

namespace {

// Holds threads of this process in a signal handler until released: a worker
// held there is one the system has not woken for a job yet, however long the
// job takes. The handler waits on a futex, which a handler may do.
class HeldThreads {
public:
    explicit HeldThreads(const std::vector<pid_t>& threads)
    {
        struct sigaction action {};
        action.sa_handler = &HeldThreads::Hold;
        sigemptyset(&action.sa_mask);
        sigaction(holdSignal, &action, &m_previous);
        s_released.store(0);
        s_held.store(0);
        for (const pid_t thread : threads) {
            if (syscall(SYS_tgkill, getpid(), thread, holdSignal) == 0)
                ++m_count;
        }
        while (s_held.load() < m_count)
            std::this_thread::yield();
    }
    ~HeldThreads()
    {
        Release();
        while (s_held.load() > 0)
            std::this_thread::yield();
        sigaction(holdSignal, &m_previous, nullptr);
    }
    HeldThreads(const HeldThreads&) = delete;
    HeldThreads& operator=(const HeldThreads&) = delete;

    int Count() const { return m_count; }

    void Release()
    {
        s_released.store(1);
        syscall(SYS_futex, &s_released, FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
    }

private:
    static constexpr int holdSignal = SIGUSR2;
    static_assert(std::atomic<int>::is_always_lock_free);
    static inline std::atomic<int> s_held = 0;
    static inline std::atomic<int> s_released = 0;

    static void Hold(int)
    {
        s_held.fetch_add(1);
        while (s_released.load() == 0)
            syscall(SYS_futex, &s_released, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
        s_held.fetch_sub(1);
    }

    struct sigaction m_previous {};
    int m_count = 0;
};

// Whether the thread is asleep in the futex call, as a worker waiting for a
// job is; one still starting may be inside the allocator, holding the lock
// of its arena.
bool WaitsInFutex(pid_t thread)
{
    std::ifstream syscall("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return syscall >> number && number == SYS_futex;
}

// The thread ids of the pool's workers: the "columns" threads that Start
// makes, once each waits for a job. A worker held while it still starts
// could hold its arena's lock, and the test's own allocations would wait on
// it for good.
std::vector<pid_t> StartWorkersOf(ColumnWorkers& workers)
{
    const std::vector<std::filesystem::path> before = WorkerTasks();
    workers.Start();
    std::vector<pid_t> started;
    for (const std::filesystem::path& task : WorkerTasks()) {
        if (std::find(before.begin(), before.end(), task) == before.end())
            started.push_back(static_cast<pid_t>(std::stol(task.filename().string())));
    }
    while (!std::all_of(started.begin(), started.end(), WaitsInFutex))
        std::this_thread::yield();
    return started;
}

// A job whose workers are all held runs on its caller alone and returns as
// soon as its parts are done. What the job worked on is gone by the time the
// workers wake, so a worker that touched it late would be caught by the
// sanitizers; the next job must still get every part once.
TEST(ColumnWorkersLateToWake, AreNotWaitedForAndTakeNothingOfAJobThatIsOver)
{
    constexpr int threadCount = 4;
    constexpr int partCount = 64;
    ColumnWorkers workers(threadCount);
    const std::vector<pid_t> threads = StartWorkersOf(workers);
    ASSERT_EQ(static_cast<int>(threads.size()), threadCount - 1);
    HeldThreads held(threads);
    ASSERT_EQ(held.Count(), threadCount - 1);

    struct Calls {
        std::vector<std::atomic<int>> parts = std::vector<std::atomic<int>>(partCount);
        std::set<std::thread::id> threads;
        std::mutex mutex;
        std::vector<int> reports;
    };
    auto run = [&](Calls& calls, bool reportParts) {
        auto work = [&calls](int part) {
            {
                const std::lock_guard lock(calls.mutex);
                calls.threads.insert(std::this_thread::get_id());
            }
            calls.parts[static_cast<std::size_t>(part)].fetch_add(1);
        };
        if (reportParts)
            workers.Run(partCount, threadCount, work, [&calls](int done) { calls.reports.push_back(done); });
        else
            workers.Run(partCount, threadCount, work);
    };
    for (const bool reportParts : {false, true}) {
        auto calls = std::make_unique<Calls>();
        std::thread::id caller;
        auto finished = std::async(std::launch::async, [&] {
            caller = std::this_thread::get_id();
            run(*calls, reportParts);
        });
        // Bounded only so that a pool that waits for its held workers fails
        // here rather than hangs.
        const bool returned = finished.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        if (!returned) {
            held.Release();
            finished.wait();
        }
        ASSERT_TRUE(returned) << "the job waited for workers not yet awake, reporting parts: " << reportParts;
        for (int part = 0; part < partCount; ++part)
            EXPECT_EQ(calls->parts[static_cast<std::size_t>(part)].load(), 1) << "part " << part;
        EXPECT_EQ(calls->threads, std::set<std::thread::id>{caller});
        if (reportParts) {
            ASSERT_FALSE(calls->reports.empty());
            EXPECT_EQ(calls->reports.back(), partCount);
        }
    }
    held.Release();

    Calls next;
    run(next, true);
    for (int part = 0; part < partCount; ++part)
        EXPECT_EQ(next.parts[static_cast<std::size_t>(part)].load(), 1) << "part " << part;
    ASSERT_FALSE(next.reports.empty());
    EXPECT_EQ(next.reports.back(), partCount);
}

// A part that throws on the caller leaves Run only once the parts the workers
// had taken have returned: they work on the caller's data.
TEST(ColumnWorkersThrowingPart, LeavesRunOnceTheWorkersPartsHaveReturned)
{
    ColumnWorkers workers(4);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> startedOnWorkers = 0;
    std::atomic<int> returnedOnWorkers = 0;
    std::atomic<bool> callerThrowing = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    EXPECT_THROW(workers.Run(64, 4,
                             [&](int) {
                                 if (std::this_thread::get_id() == caller) {
                                     while (startedOnWorkers.load() == 0 &&
                                            std::chrono::steady_clock::now() < deadline)
                                         std::this_thread::yield();
                                     callerThrowing = true;
                                     throw std::runtime_error("part failed");
                                 }
                                 startedOnWorkers.fetch_add(1);
                                 while (!callerThrowing.load() && std::chrono::steady_clock::now() < deadline)
                                     std::this_thread::yield();
                                 // Still at work a while after the caller threw.
                                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                 returnedOnWorkers.fetch_add(1);
                             }),
                 std::runtime_error);
    EXPECT_GT(startedOnWorkers.load(), 0);
    EXPECT_EQ(returnedOnWorkers.load(), startedOnWorkers.load());
}

} // namespace
