#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

// What AfxLookWithin does where no thread can be made: look on the caller's
// thread, or give up at once as if the look had not answered.
enum class AfxWithoutThread { lookHere, giveUp };

// Runs look on a thread of its own and waits at most bound for what it finds:
// a look at a file system that never answers (a hung network mount) would
// otherwise hold the caller for good. Empty when look has not ended by then;
// it goes on alone, holding only what it owns, and ends by itself or with the
// program. What look throws in time is thrown again on the caller's thread.
template <class Result>
std::optional<Result> AfxLookWithin(std::chrono::milliseconds bound, std::function<Result()> look,
                                    AfxWithoutThread withoutThread = AfxWithoutThread::lookHere)
{
    struct Shared {
        std::mutex mutex;
        std::condition_variable ended;
        bool bEnded = false;
        std::optional<Result> found;
        std::exception_ptr failure;
    };
    const auto shared = std::make_shared<Shared>();
    try {
        std::thread([shared, look] {
            std::optional<Result> found;
            std::exception_ptr failure;
            try {
                found = look();
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(shared->mutex);
            shared->found = std::move(found);
            shared->failure = failure;
            shared->bEnded = true;
            shared->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        if (withoutThread == AfxWithoutThread::giveUp)
            return std::nullopt;
        return look();
    }
    std::unique_lock lock(shared->mutex);
    if (!shared->ended.wait_for(lock, bound, [&] { return shared->bEnded; }))
        return std::nullopt;
    if (shared->failure)
        std::rethrow_exception(shared->failure);
    return std::move(shared->found);
}
