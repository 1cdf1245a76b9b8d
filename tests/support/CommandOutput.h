#pragma once

#include <string>

// What a shell command writes to its standard output, read to its end.
std::string CommandOutput(const std::string& command);
