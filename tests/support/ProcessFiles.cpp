/*
 * Looks into a process through its entries under /proc: the link targets of its descriptors tell
 * which files it holds, and their fdinfo which inodes it watches. The two waiting functions repeat
 * such a look about every millisecond and ask after the child with a waitpid that does not block.
 * When that call reports the child's end it has also reaped it, so the caller must not wait for it
 * again.
 */
#include "ProcessFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool holdsFileUnder(pid_t process, const std::string& folder)
{
    const std::string descriptors = "/proc/" + std::to_string(process) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
        // The added slash keeps a folder /tmp/a from matching a file under /tmp/ab.
        if (target.rfind(folder + "/", 0) == 0)
            return true;
    }
    return false;
}

// The kernel lists each inotify watch in the descriptor's fdinfo as
// "inotify wd:1 ino:<inode in hex> sdev:... ".
bool watchesInode(pid_t process, ino_t inode)
{
    std::ostringstream wanted;
    // The spaces on both sides make the whole number match: inode 1a is not found in ino:1ab.
    wanted << " ino:" << std::hex << inode << " ";
    const std::string infos = "/proc/" + std::to_string(process) + "/fdinfo";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(infos, error)) {
        std::ifstream info(entry.path());
        std::string line;
        while (std::getline(info, line)) {
            if (line.rfind("inotify ", 0) == 0 && line.find(wanted.str()) != std::string::npos)
                return true;
        }
    }
    return false;
}

} // namespace

bool WatchesFolder(pid_t process, const std::string& folder)
{
    struct stat folderStatus {};
    return ::stat(folder.c_str(), &folderStatus) == 0 && watchesInode(process, folderStatus.st_ino);
}

bool WaitUntilWatchesFolder(pid_t child, const std::string& folder, int& status)
{
    struct stat folderStatus {};
    // Without the folder there is no inode to look for; status is left untouched here.
    if (::stat(folder.c_str(), &folderStatus) != 0)
        return false;
    while (!watchesInode(child, folderStatus.st_ino)) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return false;
        ::usleep(1000);
    }
    return true;
}

bool WaitUntilHoldsFileUnder(pid_t child, const std::string& folder, int& status)
{
    while (!holdsFileUnder(child, folder)) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return false;
        ::usleep(1000);
    }
    return true;
}
