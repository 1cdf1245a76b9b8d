#pragma once

#include <optional>

// The state of one of the X server's keyboard indicators ("Caps Lock", "Num Lock",
// "Scroll Lock"), or nothing when the application does not run on X11.
std::optional<bool> readX11Indicator(const char* indicatorName);
