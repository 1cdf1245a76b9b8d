#pragma once

#include <string>
#include <sys/types.h>

// Waits until the child process holds a file open under folder (a file it is
// writing there, or one it has read and keeps): a moment a test can act at.
// False, with the child's status, when the child ended first.
bool WaitUntilHoldsFileUnder(pid_t child, const std::string& folder, int& status);

// Waits until the child process watches folder for changes (an inotify watch
// on it, as a window following a file it has opened there holds): a moment
// after the file was read. False, with the child's status, when the child
// ended first.
bool WaitUntilWatchesFolder(pid_t child, const std::string& folder, int& status);
// Whether the process watches folder for changes now.
bool WatchesFolder(pid_t process, const std::string& folder);
