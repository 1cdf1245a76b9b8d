/*
 * Compares files by what the system reports about them, not by their path text, so two different
 * names can match.
 */
#include "AfxIsSameFile.h"

#include <sys/stat.h>

namespace {

bool sameIdentity(const struct stat& first, const struct stat& second)
{
    // Inode numbers are unique only within one device, so both must agree.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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
