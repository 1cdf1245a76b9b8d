#include "files/AfxReplaceFile.h"

#include "files/AfxTemporaryName.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <new>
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

// The file a path names once every symbolic link on the way is followed,
// each relative link read from its own folder. A dangling link gives the
// path it points to, where the new file is then made. Empty with errno set
// when the links go round (ELOOP) or cannot be read.
std::string followLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return {};
        target.resize(static_cast<size_t>(length));
        const size_t slash = path.find_last_of('/');
        if (target.front() == '/' || slash == std::string::npos)
            path = target;
        else
            path.replace(slash + 1, std::string::npos, target);
    }
    errno = ELOOP;
    return {};
}

bool hasProcessFolder()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

std::string descriptorPath(int hFile)
{
    return "/proc/self/fd/" + std::to_string(hFile);
}

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int hFile = -1) : m_hFile(hFile) {}
    ~Descriptor()
    {
        if (m_hFile >= 0)
            ::close(m_hFile);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void reset(int hFile)
    {
        if (m_hFile >= 0)
            ::close(m_hFile);
        m_hFile = hFile;
    }
    int get() const { return m_hFile; }

private:
    int m_hFile;
};

// The new file is what the old one was: its owner and group where the
// process may give them (root may), and its permission bits.
void takeOverIdentity(int hFile, const struct stat& old)
{
    if (::fchown(hFile, old.st_uid, old.st_gid) != 0)
        (void)::fchown(hFile, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(hFile, old.st_mode & 07777);
}

// A new empty file in the folder under a fresh name, which the signal guard
// then holds.
int createNamed(int hFolder, const std::string& name, AfxTemporaryName& guard, std::string& temporaryName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = AfxFreshSiblingName(name);
        guard.Hold(hFolder, temporaryName);
        const int hFile = ::openat(hFolder, temporaryName.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (hFile >= 0)
            return hFile;
        guard.Release();
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives the finished unnamed file a name: the target's own when there is
// none yet, otherwise a fresh one that is then renamed over the target.
int nameUnnamed(int hFolder, int hFile, const std::string& name, bool bExists, AfxTemporaryName& guard)
{
    const std::string source = descriptorPath(hFile);
    if (!bExists) {
        if (::linkat(AT_FDCWD, source.c_str(), hFolder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string fresh = AfxFreshSiblingName(name);
        guard.Hold(hFolder, fresh);
        if (::linkat(AT_FDCWD, source.c_str(), hFolder, fresh.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            guard.Release();
            if (errno == EEXIST)
                continue;
            return errno;
        }
        const int error = ::renameat(hFolder, fresh.c_str(), hFolder, name.c_str()) == 0 ? 0 : errno;
        if (error != 0)
            ::unlinkat(hFolder, fresh.c_str(), 0);
        guard.Release();
        return error;
    }
    return EEXIST;
}

// A filler that runs out of memory fails like any other, with the reason.
BOOL fillCatchingLackOfMemory(const AfxFileFiller& fill, const CString& path, CString& reason)
{
    try {
        return fill(path, reason);
    } catch (const std::bad_alloc&) {
        reason = "There is not enough memory to write the file";
        return FALSE;
    }
}

} // namespace

BOOL AfxReplaceFile(LPCTSTR lpszPathName, const AfxFileFiller& fill, CFileException* pError)
{
    const std::string target = followLinks(lpszPathName);
    if (target.empty())
        return fail(pError, errno, lpszPathName);
    struct stat old {};
    const bool bExists = ::stat(target.c_str(), &old) == 0;
    if (bExists && !S_ISREG(old.st_mode)) {
        if (pError)
            pError->SetNotRegularFile(static_cast<int>(old.st_mode), lpszPathName);
        return FALSE;
    }

    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.size() > NAME_MAX)
        return fail(pError, ENAMETOOLONG, lpszPathName);
    const Descriptor folderHandle(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folderHandle.get() < 0)
        return fail(pError, errno, lpszPathName);

    // The file is made without a name where the file system can, so that
    // nothing is left however the process ends; it gets one only when whole.
    // Elsewhere it has a hidden name until it is renamed over the target.
    AfxTemporaryName guard;
    const bool bProcess = hasProcessFolder();
    Descriptor file(bProcess ? ::openat(folderHandle.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                             : -1);
    const bool bUnnamed = file.get() >= 0;
    std::string temporaryName;
    if (!bUnnamed)
        file.reset(createNamed(folderHandle.get(), name, guard, temporaryName));
    if (file.get() < 0)
        return fail(pError, errno, lpszPathName);
    const auto removeNamed = [&] {
        if (!bUnnamed)
            ::unlinkat(folderHandle.get(), temporaryName.c_str(), 0);
        guard.Release();
    };
    if (bExists)
        takeOverIdentity(file.get(), old);

    const std::string fillPath = bProcess ? descriptorPath(file.get()) : folder + "/" + temporaryName;
    CString reason;
    if (!fillCatchingLackOfMemory(fill, CString(fillPath), reason)) {
        removeNamed();
        if (pError) {
            pError->SetFromOsError(EIO, lpszPathName);
            pError->m_strReason = reason.IsEmpty() ? CString("The file could not be written") : reason;
        }
        return FALSE;
    }
    if (::fsync(file.get()) != 0) {
        const int error = errno;
        removeNamed();
        return fail(pError, error, lpszPathName);
    }
    int error = 0;
    if (bUnnamed)
        error = nameUnnamed(folderHandle.get(), file.get(), name, bExists, guard);
    else if (::renameat(folderHandle.get(), temporaryName.c_str(), folderHandle.get(), name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        removeNamed();
        return fail(pError, error, lpszPathName);
    }
    guard.Release();
    // The new name is durable once the folder is on disk; the file is whole either way.
    const Descriptor folderForSync(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderForSync.get() >= 0)
        ::fsync(folderForSync.get());
    return TRUE;
}
