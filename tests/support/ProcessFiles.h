#pragma once

#include <string>
#include <sys/types.h>

// Waits until the child process holds a file open under folder (a file it is
// writing there, or one it has read and keeps): a moment a test can act at.
// False, with the child's status, when the child ended first.
bool WaitUntilHoldsFileUnder(pid_t child, const std::string& folder, int& status);
