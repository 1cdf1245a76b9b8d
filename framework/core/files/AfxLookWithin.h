#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

// Runs look on a thread of its own and waits at most bound for what it finds:
// a look at a file system that never answers (a hung network mount) would
// otherwise hold the caller for good. Empty when look has not ended by then;
// it goes on alone, holding only what it owns, and ends by itself or with the
// program. Where no thread can be made, look runs on the caller's.
template <class Result>
std::optional<Result> AfxLookWithin(std::chrono::milliseconds bound, std::function<Result()> look)
{
    struct Shared {
        std::mutex mutex;
        std::condition_variable ended;
        std::optional<Result> found;
    };
    const auto shared = std::make_shared<Shared>();
    try {
        std::thread([shared, look] {
            Result found = look();
            const std::lock_guard lock(shared->mutex);
            shared->found = std::move(found);
            shared->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return look();
    }
    std::unique_lock lock(shared->mutex);
    if (!shared->ended.wait_for(lock, bound, [&] { return shared->found.has_value(); }))
        return std::nullopt;
    return std::move(shared->found);
}
