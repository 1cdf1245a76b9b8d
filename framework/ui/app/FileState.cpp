/*
 * Takes a snapshot of what a path names, following symbolic links, so that two snapshots can be
 * compared.
 */
#include "FileState.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

long long nanosecondsOf(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

} // namespace

FileState FileState::of(const CString& path)
{
    FileState state;
    struct stat status {};
    if (::stat(path.GetString(), &status) != 0) {
        state.error = errno;
        return state;
    }
    state.device = status.st_dev;
    state.inode = status.st_ino;
    state.mode = status.st_mode;
    state.size = status.st_size;
    state.modifiedNanoseconds = nanosecondsOf(status.st_mtim);
    state.changedNanoseconds = nanosecondsOf(status.st_ctim);
    return state;
}

bool FileState::missing() const
{
    // ENOTDIR means a parent in the path is not a folder. Other errors, such as EACCES, leave
    // existence open.
    return error == ENOENT || error == ENOTDIR;
}

bool FileState::isSameFileAs(const FileState& other) const
{
    // Failed lookups keep device and inode 0 and would otherwise match each other.
    return error == 0 && other.error == 0 && device == other.device && inode == other.inode;
}
