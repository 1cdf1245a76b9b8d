#include "AfxIsSameFile.h"

#include <afx/core/files/AfxAbsolutePath.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

bool sameIdentity(const struct stat& first, const struct stat& second)
{
    // Inode numbers are unique only within one device, so both must agree.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The path the kernel reaches for name: realpath of the whole, or of its folder
// with the last component added when only the folder exists; the name made
// absolute without resolving anything when not even its folder does.
std::string resolvedPath(LPCTSTR lpszPathName)
{
    char resolved[PATH_MAX];
    if (::realpath(lpszPathName, resolved))
        return resolved;
    const CString absolute = AfxAbsolutePath(lpszPathName);
    const std::string& path = absolute.str();
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (name != ".." && ::realpath(AfxFolderOf(absolute).GetString(), resolved)) {
        const std::string folder = resolved;
        return folder == "/" ? "/" + name : folder + "/" + name;
    }
    return path;
}

} // namespace

BOOL AfxIsSameFile(int hFile, LPCTSTR lpszPathName)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(hFile, &open) == 0 && ::stat(lpszPathName, &named) == 0 && sameIdentity(open, named);
}

BOOL AfxIsSameFile(LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    struct stat first {};
    struct stat second {};
    return ::stat(lpszFirst, &first) == 0 && ::stat(lpszSecond, &second) == 0 && sameIdentity(first, second);
}

BOOL AfxNamesSameFile(LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    return AfxIsSameFile(lpszFirst, lpszSecond) || resolvedPath(lpszFirst) == resolvedPath(lpszSecond);
}
