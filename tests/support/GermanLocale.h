#pragma once

#include <string>

// The locale that shows a number following the user's locale: its decimal
// separator is a comma. scripts/test.sh makes it.
inline constexpr const char* germanLocale = "de_DE.UTF-8";

// Empty when the German locale is installed and writes a decimal comma;
// otherwise why it cannot serve, so that a test needing it fails rather than
// checks nothing.
std::string GermanLocaleProblem();
