/*
 * Runs a command through popen and gathers its output in chunks of up to 4096 bytes; its exit
 * status is dropped.
 */
#include "CommandOutput.h"

#include <cstdio>

std::string CommandOutput(const std::string& command)
{
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "(" + command + " did not start)";
    std::string output;
    char buffer[4096];
    for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, count);
    ::pclose(pipe);
    return output;
}
