#include "files/AfxReplaceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BOOL fail(CFileException* pError, int nOsError, LPCTSTR lpszPathName)
{
    if (pError)
        pError->SetFromOsError(nOsError, lpszPathName);
    return FALSE;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Flushes a file or folder to disk through a descriptor of its own, so that it
// works whoever wrote the file and however.
int syncPath(const std::string& path, int flags)
{
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

} // namespace

BOOL AfxReplaceFile(LPCTSTR lpszPathName, const AfxFileFiller& fill, CFileException* pError)
{
    const std::string target = lpszPathName;
    struct stat old {};
    const bool exists = ::stat(lpszPathName, &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        if (pError)
            pError->SetNotRegularFile(static_cast<int>(old.st_mode), lpszPathName);
        return FALSE;
    }

    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    std::string temporary =
        folder + "/." + name.substr(0, name.size() - extension.size()) + ".XXXXXX" + extension;
    const int descriptor = ::mkostemps(temporary.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (descriptor < 0)
        return fail(pError, errno, lpszPathName);
    ::fchmod(descriptor, exists ? (old.st_mode & 07777) : newFileMode());
    ::close(descriptor);

    CString reason;
    if (!fill(CString(temporary), reason)) {
        ::unlink(temporary.c_str());
        if (pError) {
            pError->SetFromOsError(EIO, lpszPathName);
            pError->m_strReason = reason.IsEmpty() ? CString("The file could not be written") : reason;
        }
        return FALSE;
    }
    if (const int error = syncPath(temporary, O_RDONLY); error != 0) {
        ::unlink(temporary.c_str());
        return fail(pError, error, lpszPathName);
    }
    if (::rename(temporary.c_str(), lpszPathName) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(pError, error, lpszPathName);
    }
    // The rename is durable once the folder is on disk; the file is whole either way.
    syncPath(folder, O_RDONLY | O_DIRECTORY);
    return TRUE;
}
