#pragma once

#include <string>
#include <sys/types.h>

// Whether the process holds a file open under folder (a file it is writing
// there, or one it has read and keeps): a moment a test can wait for.
bool HoldsFileUnder(pid_t process, const std::string& folder);
