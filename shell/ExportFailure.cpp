/*
 * Prints the one-line export error and parses bounded whole numbers.
 */
#include "ExportFailure.h"

#include <afx/core/strings/AfxQuotedName.h>

#include <charconv>
#include <cstdio>

int ExportFailure(const char* lpszOut, const std::string& reason)
{
    std::fprintf(stderr, "sinuscribe: Cannot export to %s: %s.\n", AfxQuotedName(lpszOut).GetString(),
                 reason.c_str());
    // Handed back so that a caller can return the call itself as its exit status.
    return 1;
}

std::optional<int> WholeNumberIn(std::string_view text, int nSmallest, int nLargest)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the text: "640px" is refused, as is " 640".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < nSmallest ||
        value > nLargest)
        return std::nullopt;
    return value;
}
