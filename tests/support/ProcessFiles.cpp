/*
 * Polls a child's open descriptors in /proc about once a millisecond until one points into the
 * folder or the child ends.
 */
#include "ProcessFiles.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool holdsFileUnder(pid_t process, const std::string& folder)
{
    const std::string descriptors = "/proc/" + std::to_string(process) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
        std::error_code unreadable;
        // A descriptor closed since the listing gives an empty target, which does not match.
        const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
        // The added slash keeps /tmp/a from matching /tmp/ab/file.
        if (target.rfind(folder + "/", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

bool WaitUntilHoldsFileUnder(pid_t child, const std::string& folder, int& status)
{
    while (!holdsFileUnder(child, folder)) {
        // This reaps an ended child, so the caller must not wait for it again.
        if (::waitpid(child, &status, WNOHANG) == child)
            return false;
        ::usleep(1000);
    }
    return true;
}
