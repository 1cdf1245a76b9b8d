#include "ColumnWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace {

struct PartsCase {
    const char* name;
    int poolThreads;
    int partCount;
    int threadLimit;
};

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
            calls[static_cast<std::size_t>(part)].fetch_add(1);
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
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
    std::vector<std::atomic<bool>> returned(static_cast<std::size_t>(c.partCount));
    std::vector<int> counts;
    const std::thread::id caller = std::this_thread::get_id();
    workers.Run(
        c.partCount, c.threadLimit,
        [&](int part) {
            std::this_thread::yield();
            returned[static_cast<std::size_t>(part)].store(true);
        },
        [&](int done) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            for (int part = 0; part < done; ++part)
                EXPECT_TRUE(returned[static_cast<std::size_t>(part)].load())
                    << "part " << part << " of " << done;
            if (!counts.empty()) {
                EXPECT_GT(done, counts.back());
            }
            counts.push_back(done);
        });
    if (c.partCount == 0) {
        EXPECT_TRUE(counts.empty());
        return;
    }
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), c.partCount);
}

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
        const int counted = AffinityProcessorCount();
        ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
        EXPECT_EQ(counted, static_cast<int>(count));
    }
}

// The scheduling state ('R' running, 'S' asleep, ...) of each of this
// process's threads named "columns".
std::vector<char> WorkerStates()
{
    std::vector<char> states;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "columns")
            continue;
        std::ifstream stat(task.path() / "stat");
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
    while (states != std::vector<char>(3, 'S') && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        states = WorkerStates();
    }
    EXPECT_EQ(states, std::vector<char>(3, 'S'));
}

} // namespace

namespace {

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
