#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <utility>
#include <vector>

// A program run in a child process, set up as a test needs it: its command,
// what of the environment differs from the test's own, where its standard
// output and error go, the limits it runs under, and anything else the child
// must do to itself before the program starts.
struct ChildSetup {
    // The program and its arguments; a name without a slash is looked for on
    // the PATH.
    std::vector<std::string> command;
    // Variables given these values, and variables taken away.
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> unset;
    // Files standard output and standard error are written to, made anew
    // ("/dev/null" takes them away); empty leaves the test's own.
    std::string output;
    std::string errors;
    // Resource limits, soft and hard alike (RLIMIT_AS, RLIMIT_CORE, ...).
    std::vector<std::pair<int, rlim_t>> limits;
    // Runs in the child after the limits and before the program starts.
    std::function<void()> inChild;
};

// How a child ended.
struct ChildEnd {
    // False when it had not ended when the test gave up on it, and was killed.
    bool bEnded = true;
    // Ended by a signal rather than by exit.
    bool bSignalled = false;
    // Its exit status, or the signal's number.
    int code = 0;
    // The status a shell gives it: the exit status, or 128 and the signal's number.
    int shellStatus() const { return bSignalled ? 128 + code : code; }
};

// The end waitpid's status describes.
ChildEnd ChildEndOf(int waitStatus);

// Starts the program as setup says and returns the child's process id, or -1
// when there is no child. A program that cannot be started ends its child
// with 127, as a shell's does.
pid_t StartChild(const ChildSetup& setup);

// Waits for the child to end; one still running after giveUpAfter is killed
// (SIGKILL) and reported as not ended.
ChildEnd
WaitForChild(pid_t child,
             std::chrono::steady_clock::duration giveUpAfter = std::chrono::steady_clock::duration::max());

// Starts the program and waits for it to end, as WaitForChild does.
ChildEnd
RunChild(const ChildSetup& setup,
         std::chrono::steady_clock::duration giveUpAfter = std::chrono::steady_clock::duration::max());
