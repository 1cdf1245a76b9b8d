#include "AfxReplaceFile.h"

#include <afx/core/files/AfxResolvedPath.h>
#include <afx/core/files/AfxTemporaryName.h>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

BOOL fail(CFileException* pError, int nOsError, LPCTSTR lpszPathName)
{
    if (pError)
        pError->SetFromOsError(nOsError, lpszPathName);
    return FALSE;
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

constexpr char accessControlList[] = "system.posix_acl_access";

// The owning group's permission bits in an access control list as the file
// system stores it (a version word, then entries of a tag, the permission
// bits and an id, little-endian); -1 when it holds none.
int owningGroupBitsOf(const std::string& list)
{
    constexpr size_t headerSize = 4;
    constexpr size_t entrySize = 8;
    constexpr unsigned groupObjectTag = 0x04;
    const auto word = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(list[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(list[at + 1])) << 8;
    };
    for (size_t at = headerSize; at + entrySize <= list.size(); at += entrySize) {
        if (word(at) == groupObjectTag)
            return static_cast<int>(word(at + 2) & 07);
    }
    return -1;
}

// The value of the extended attribute name of path; false when it has gone.
bool attributeOf(const std::string& path, const char* name, std::string& value)
{
    for (;;) {
        const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<size_t>(size));
        const ssize_t read = ::getxattr(path.c_str(), name, value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<size_t>(read));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

std::vector<std::string> attributeNamesOf(const std::string& path)
{
    std::string names;
    for (;;) {
        const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size <= 0)
            return {};
        names.resize(static_cast<size_t>(size));
        const ssize_t read = ::listxattr(path.c_str(), names.data(), names.size());
        if (read >= 0) {
            names.resize(static_cast<size_t>(read));
            break;
        }
        if (errno != ERANGE)
            return {};
    }
    std::vector<std::string> list;
    for (size_t at = 0; at < names.size();) {
        const size_t end = names.find('\0', at);
        list.push_back(names.substr(at, end - at));
        at = end == std::string::npos ? names.size() : end + 1;
    }
    return list;
}

// The new file takes over what the old one was: its owner and group where
// the process may give them (root may), its permission bits, its access
// control list as a list, and its extended attributes. What cannot be taken
// over is named in lost, and the rights are then narrowed, never widened:
// bits meant for a group the file no longer has go, and without its list the
// owning group keeps only its own entry's bits, not the list's mask. False
// when even the permission bits cannot be set.
bool takeOverIdentity(int hFile, const std::string& oldPath, const struct stat& old,
                      std::vector<std::string>& lost)
{
    // Root may give both; anyone else may give the group alone when they
    // belong to it, or when the file has it already because its folder has
    // the set-group-ID bit.
    if (::fchown(hFile, old.st_uid, old.st_gid) != 0 &&
        ::fchown(hFile, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither refusal fails the save: the file keeps the group it was
        // made with, and whether that is the old one is read back below
        // rather than taken from fchown's answers, since some file systems
        // (vfat with "quiet") answer success and change nothing.
    }
    struct stat now {};
    if (::fstat(hFile, &now) != 0)
        return false;
    const bool bGroupKept = now.st_gid == old.st_gid;
    if (now.st_uid != old.st_uid)
        lost.emplace_back("its owner");
    if (!bGroupKept)
        lost.emplace_back("its group");
    mode_t mode = old.st_mode & 07777;
    if (!bGroupKept)
        mode &= ~static_cast<mode_t>(070);
    if (::fchmod(hFile, mode) != 0)
        return false;

    for (const std::string& name : attributeNamesOf(oldPath)) {
        std::string value;
        if (!attributeOf(oldPath, name.c_str(), value))
            continue;
        const bool bList = name == accessControlList;
        if (bGroupKept && ::fsetxattr(hFile, name.c_str(), value.data(), value.size(), 0) == 0)
            continue;
        if (!bList) {
            lost.push_back("its extended attribute " + name);
            continue;
        }
        lost.emplace_back("its access control list");
        const int groupBits = owningGroupBitsOf(value);
        if (bGroupKept && groupBits >= 0 &&
            ::fchmod(hFile, (mode & ~static_cast<mode_t>(070)) | static_cast<mode_t>(groupBits << 3)) != 0)
            return false;
    }
    return true;
}

// "a, b and c could not be kept".
std::string notKeptText(const std::vector<std::string>& lost)
{
    std::string text;
    for (size_t i = 0; i < lost.size(); ++i)
        text += (i == 0 ? "" : i + 1 == lost.size() ? " and " : ", ") + lost[i];
    return text + " could not be kept";
}

// Hidden files that saves of this target left when their process was ended
// between naming the new file and putting it in the target's place (kill -9,
// a power cut): only names AfxFreshSiblingName gives for this target, only
// the user's own regular files with no other name, and only when no live
// process holds the lock a save keeps on its new file.
void removeLeftovers(int hFolder, const std::string& name)
{
    const int hList = ::openat(hFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (hList < 0)
        return;
    DIR* folder = ::fdopendir(hList);
    if (!folder) {
        ::close(hList);
        return;
    }
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(folder)) {
        if (AfxIsFreshSiblingName(entry->d_name, name))
            found.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    for (const std::string& leftover : found) {
        struct stat status {};
        if (::fstatat(hFolder, leftover.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || status.st_nlink != 1)
            continue;
        const Descriptor file(
            ::openat(hFolder, leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || opened.st_dev != status.st_dev ||
            opened.st_ino != status.st_ino)
            continue;
        struct flock probe {};
        probe.l_type = F_RDLCK;
        probe.l_whence = SEEK_SET;
        if (::fcntl(file.get(), F_OFD_SETLK, &probe) == 0)
            ::unlinkat(hFolder, leftover.c_str(), 0);
    }
}

// A save holds a lock on its new file for as long as it writes it, so that
// another save of the same target takes it for no leftover.
void holdWhileWritten(int hFile)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(hFile, F_OFD_SETLK, &lock);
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
        if (hFile >= 0) {
            holdWhileWritten(hFile);
            return hFile;
        }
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

BOOL AfxReplaceFile(LPCTSTR lpszPathName, const AfxFileFiller& fill, CFileException* pError,
                    CString* pNotKept)
{
    if (pNotKept)
        pNotKept->Empty();
    AfxResolvedPath resolved;
    if (!resolved.Resolve(lpszPathName, pError))
        return FALSE;
    const std::string target = resolved.FilePath();
    const std::string& name = resolved.Name();
    const std::string folder = resolved.FolderPath().empty() ? "." : resolved.FolderPath();
    if (name.size() > NAME_MAX)
        return fail(pError, ENAMETOOLONG, lpszPathName);
    struct stat old {};
    const bool bExists = ::fstatat(resolved.Folder(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (bExists && !S_ISREG(old.st_mode)) {
        if (pError)
            pError->SetNotRegularFile(static_cast<int>(old.st_mode), lpszPathName);
        return FALSE;
    }
    const int hFolder = resolved.Folder();

    removeLeftovers(hFolder, name);

    // The file is made without a name where the file system can, so that
    // nothing is left however the process ends; it gets one only when whole.
    // Elsewhere it has a hidden name until it is renamed over the target.
    AfxTemporaryName guard;
    const bool bProcess = hasProcessFolder();
    Descriptor file(bProcess ? ::openat(hFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1);
    const bool bUnnamed = file.get() >= 0;
    if (bUnnamed)
        holdWhileWritten(file.get());
    std::string temporaryName;
    if (!bUnnamed)
        file.reset(createNamed(hFolder, name, guard, temporaryName));
    if (file.get() < 0)
        return fail(pError, errno, lpszPathName);
    const auto removeNamed = [&] {
        if (!bUnnamed)
            ::unlinkat(hFolder, temporaryName.c_str(), 0);
        guard.Release();
    };
    std::vector<std::string> lost;
    if (bExists && !takeOverIdentity(file.get(), target, old, lost)) {
        const int error = errno;
        removeNamed();
        return fail(pError, error, lpszPathName);
    }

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
        error = nameUnnamed(hFolder, file.get(), name, bExists, guard);
    else if (::renameat(hFolder, temporaryName.c_str(), hFolder, name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        removeNamed();
        return fail(pError, error, lpszPathName);
    }
    guard.Release();
    // The new name is durable once the folder is on disk; the file is whole either way.
    const Descriptor folderForSync(::openat(hFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderForSync.get() >= 0)
        ::fsync(folderForSync.get());
    if (pNotKept && !lost.empty())
        *pNotKept = CString(notKeptText(lost));
    return TRUE;
}
