#pragma once

#include "WaitUntil.h"

#include <functional>

// How long a test on the real desktop waits for an event, in milliseconds:
// generous, as a loaded machine is slow to deliver, and only a failing test
// ever waits it out.
constexpr int desktopEventBound = 30000;

// Runs an event loop that goes idle as the program's own does, so idle-time
// updates happen meanwhile, until the condition holds, at most
// desktopEventBound.
inline bool desktopWaitUntil(const std::function<bool()>& condition)
{
    return waitUntil(condition, desktopEventBound);
}
