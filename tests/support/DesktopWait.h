#pragma once

#include <functional>

// How long a test on the real desktop waits for an event, in milliseconds:
// generous, as a loaded machine is slow to deliver, and only a failing test
// ever waits it out.
constexpr int desktopEventBound = 30000;

// Runs an event loop until the condition holds, at most desktopEventBound.
// The loop goes idle whenever it waits for events, as the application's own
// does, so idle-time updates happen meanwhile.
bool desktopWaitUntil(const std::function<bool()>& condition);
