#pragma once

#include <functional>

// Runs an event loop, which goes idle whenever it waits for events (as the
// program's own loop does), until the condition holds or the time is up;
// returns whether it holds.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 3000);
