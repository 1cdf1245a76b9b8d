#include "WithoutRoot.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user and group ids of "nobody" on Debian.
constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;

void writeAll(int fd, const std::string& text)
{
    // write may take only part of the text, so the rest is offered again.
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            return;
        written += static_cast<size_t>(n);
    }
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

} // namespace

std::string WithoutRoot(const std::function<std::string()>& check)
{
    if (::geteuid() != 0)
        return check();
    int report[2];
    if (::pipe(report) != 0)
        return std::string("no pipe to the child: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0)
        return std::string("no child: ") + std::strerror(errno);
    if (child == 0) {
        ::close(report[0]);
        // The groups go first: without root the user can no longer change
        // them. Root's own supplementary groups go too, or the child would
        // still reach what root's group may.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(nobodyUser) != 0)
            writeAll(report[1], std::string("the child cannot give up root: ") + std::strerror(errno));
        else
            writeAll(report[1], check());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string problem = readAll(report[0]);
    ::close(report[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return problem + "; the child did not end normally";
    return problem;
}
