/*
 * Runs a program in a child process for a test and reports how it ended. StartChild builds the
 * argument and environment arrays and opens the stream files before it forks, which leaves the
 * child little to do before it runs the program. WaitForChild turns the status from waitpid into a
 * ChildEnd, and RunChild does both in turn. A process id from StartChild has to be waited for by
 * the caller, or the ended child stays a zombie.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The test's environment with the setup's changes. It is made before the fork:
// a child of a process with threads may only do what is safe in a signal
// handler until it runs the program, and setenv is not.
std::vector<std::string> environmentFor(const ChildSetup& setup)
{
    // Compares only the part before the first '=', so "PATH=/bin" matches the name "PATH". Entries
    // that match are left out of the copy, which keeps a variable given a new value from appearing
    // twice.
    const auto changed = [&](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        for (const std::string& unset : setup.unset) {
            if (name == unset)
                return true;
        }
        for (const auto& [given, value] : setup.environment) {
            if (name == given)
                return true;
        }
        return false;
    };
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        if (!changed(*entry))
            entries.emplace_back(*entry);
    }
    // Added after the filtering, so a name that is both unset and given a value ends up set.
    for (const auto& [name, value] : setup.environment)
        entries.push_back(std::string(name).append("=").append(value));
    return entries;
}

// The pointers lead into the strings' own storage: the vector passed in must outlive the result
// and stay unchanged. The null at the end marks where execvpe stops reading.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The file a standard stream goes to, open for the child to take; -1 when the
// stream stays the test's own.
int openedFor(const std::string& path)
{
    return path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

} // namespace

ChildEnd ChildEndOf(int waitStatus)
{
    if (WIFSIGNALED(waitStatus))
        return ChildEnd{true, true, WTERMSIG(waitStatus)};
    return ChildEnd{true, false, WEXITSTATUS(waitStatus)};
}

pid_t StartChild(const ChildSetup& setup)
{
    if (setup.command.empty())
        return -1;
    std::vector<std::string> arguments = setup.command;
    std::vector<std::string> environment = environmentFor(setup);
    const std::vector<char*> argv = pointersTo(arguments);
    const std::vector<char*> envp = pointersTo(environment);
    const int output = openedFor(setup.output);
    const int errors = openedFor(setup.errors);
    // A descriptor of -1 is a failure only if a path was given; then nothing is forked and the
    // caller gets -1.
    const bool bStreamsOpen = (output >= 0 || setup.output.empty()) && (errors >= 0 || setup.errors.empty());
    const pid_t child = bStreamsOpen ? ::fork() : -1;
    if (child == 0) {
        // The copy dup2 makes lacks the close-on-exec flag, so it stays open in the program while
        // the original closes.
        if (output >= 0)
            ::dup2(output, STDOUT_FILENO);
        if (errors >= 0)
            ::dup2(errors, STDERR_FILENO);
        for (const auto& [resource, value] : setup.limits) {
            const rlimit limit{value, value};
            ::setrlimit(resource, &limit);
        }
        if (setup.inChild)
            setup.inChild();
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    for (const int stream : {output, errors}) {
        if (stream >= 0)
            ::close(stream);
    }
    return child;
}

ChildEnd WaitForChild(pid_t child, std::chrono::steady_clock::duration giveUpAfter)
{
    const bool bBounded = giveUpAfter != std::chrono::steady_clock::duration::max();
    // Adding the largest duration to the present time would overflow, so an unbounded wait gets no
    // computed deadline.
    const auto deadline = bBounded ? std::chrono::steady_clock::now() + giveUpAfter
                                   : std::chrono::steady_clock::time_point::max();
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, bBounded ? WNOHANG : 0);
        if (ended == child)
            return ChildEndOf(status);
        if (ended < 0 && errno != EINTR)
            return ChildEnd{false, false, -1};
        if (bBounded && std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // A child that ended by itself just before the kill keeps its real status here, but
            // still counts as not ended in time.
            ChildEnd end = ChildEndOf(status);
            end.bEnded = false;
            return end;
        }
        if (bBounded)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ChildEnd RunChild(const ChildSetup& setup, std::chrono::steady_clock::duration giveUpAfter)
{
    const pid_t child = StartChild(setup);
    if (child < 0)
        return ChildEnd{false, false, -1};
    return WaitForChild(child, giveUpAfter);
}
