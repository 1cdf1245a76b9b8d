#include "AfxWriteProblem.h"

#include <afx/core/files/CFileException.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CString osReason(int nOsError, LPCTSTR lpszPathName)
{
    CFileException error;
    error.SetFromOsError(nOsError, lpszPathName);
    return error.GetReason();
}

// Whether the folder takes a new file, asked without leaving one behind.
CString folderProblem(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return CString();
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return osReason(errno, folder.c_str());
    // A file system without unnamed files answers for the folder's rights.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? CString() : osReason(errno, folder.c_str());
}

} // namespace

CString AfxWriteProblem(LPCTSTR lpszPathName)
{
    const std::filesystem::path path(lpszPathName ? lpszPathName : "");
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            CFileException error;
            error.SetNotRegularFile(static_cast<int>(status.st_mode), path.c_str());
            return error.GetReason();
        }
        // Opened for appending and closed again, the file is as it was.
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            return osReason(errno, path.c_str());
        ::close(fd);
    } else if (errno != ENOENT) {
        return osReason(errno, path.c_str());
    }
    // The file's folder, or the nearest one of its folders that is there.
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    while (::stat(folder.c_str(), &status) != 0) {
        if (errno != ENOENT || !folder.has_parent_path() || folder == folder.parent_path())
            return osReason(errno, folder.c_str());
        folder = folder.parent_path();
    }
    if (!S_ISDIR(status.st_mode))
        return osReason(ENOTDIR, folder.c_str());
    return folderProblem(folder);
}
