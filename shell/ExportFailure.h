#pragma once

#include <optional>
#include <string>
#include <string_view>

// The export's one line on standard error, "sinuscribe: Cannot export to
// "OUT": reason.", and its exit status, 1.
int ExportFailure(const char* lpszOut, const std::string& reason);

// The whole number text spells, in decimal digits alone, when it lies from
// nSmallest to nLargest.
std::optional<int> WholeNumberIn(std::string_view text, int nSmallest, int nLargest);
