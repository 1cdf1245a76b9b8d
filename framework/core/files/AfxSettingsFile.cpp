/*
 * Reads and writes small settings files, with the same check of what stands at the path before
 * either. Both ways resolve the path first and then look at the file through the resolved folder.
 * Reading opens that same file and collects its bytes up to the size limit, with absence counting
 * as empty text. Writing makes missing folders when the first resolve finds none, then hands
 * AfxReplaceFile a filler that writes the text to the temporary file.
 */
#include "AfxSettingsFile.h"

#include <afx/core/files/AfxReplaceFile.h>
#include <afx/core/files/AfxResolvedPath.h>
#include <afx/core/files/CFile.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process's umask narrows this, as for any folder made with mkdir.
constexpr mode_t kNewFolderMode = 0777;

BOOL refuse(CFileException* pError, int nOsError, LPCTSTR lpszPathName)
{
    if (pError)
        pError->SetFromOsError(nOsError, lpszPathName);
    return FALSE;
}

BOOL refuseAsTooLarge(CFileException* pError, LPCTSTR lpszPathName)
{
    if (pError)
        pError->SetReason("It is larger than the 1 MiB a settings file may take", lpszPathName);
    return FALSE;
}

// What stands at the path now, looked at without opening it: opening a device
// can itself do something, and a pipe would wait for a writer.
BOOL checkWhatStandsThere(const AfxResolvedPath& resolved, struct stat& status, bool& bMissing,
                          CFileException* pError, LPCTSTR lpszPathName)
{
    bMissing = false;
    if (::fstatat(resolved.Folder(), resolved.Name().c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return refuse(pError, errno, lpszPathName);
        bMissing = true;
        return TRUE;
    }
    if (!S_ISREG(status.st_mode)) {
        if (pError)
            pError->SetNotRegularFile(static_cast<int>(status.st_mode), lpszPathName);
        return FALSE;
    }
    // Exactly 1048576 bytes still passes; one more is refused.
    if (static_cast<unsigned long long>(status.st_size) > AFX_LARGEST_SETTINGS_FILE)
        return refuseAsTooLarge(pError, lpszPathName);
    return TRUE;
}

// Makes the folders of lpszPathName that are missing, as a settings file's
// first write needs.
void makeFoldersOf(const std::string& path)
{
    // For "/a/b/c.ini" this makes "/a" and then "/a/b"; the search starts at 1 to pass over the
    // root's slash, and the last part is never made. A failure just stops the loop, since the
    // caller's second Resolve reports what is still wrong.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), kNewFolderMode) != 0 && errno != EEXIST)
            return;
    }
}

} // namespace

BOOL AfxReadSettingsFile(LPCTSTR lpszPathName, std::string& text, CFileException* pError)
{
    text.clear();
    AfxResolvedPath resolved;
    // Kept apart from pError so that a missing folder, which counts as success here, leaves the
    // caller's error untouched. An empty or null path takes the same way out.
    CFileException resolveError;
    if (!resolved.Resolve(lpszPathName, &resolveError)) {
        if (resolveError.m_lOsError == ENOENT)
            return TRUE;
        if (pError)
            *pError = resolveError;
        return FALSE;
    }
    struct stat status {};
    bool bMissing = false;
    if (!checkWhatStandsThere(resolved, status, bMissing, pError, lpszPathName))
        return FALSE;
    if (bMissing)
        return TRUE;

    // The name may have changed hands since the look: O_NONBLOCK keeps a pipe from holding up the
    // open, and O_NOFOLLOW refuses a link.
    const int hFile = ::openat(resolved.Folder(), resolved.Name().c_str(),
                               O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (hFile < 0)
        return errno == ENOENT ? TRUE : refuse(pError, errno, lpszPathName);
    struct stat opened {};
    if (::fstat(hFile, &opened) != 0 || opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) {
        // Something else took the name between the look and the open.
        ::close(hFile);
        return refuse(pError, EAGAIN, lpszPathName);
    }
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(hFile, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(hFile);
            text.clear();
            return refuse(pError, error, lpszPathName);
        }
        if (count == 0)
            break;
        text.append(buffer, static_cast<size_t>(count));
        // Checked again because the file can grow after its size was looked at; text passes the
        // limit by at most one buffer before it is dropped.
        if (text.size() > AFX_LARGEST_SETTINGS_FILE) {
            ::close(hFile);
            text.clear();
            return refuseAsTooLarge(pError, lpszPathName);
        }
    }
    ::close(hFile);
    return TRUE;
}

BOOL AfxWriteSettingsFile(LPCTSTR lpszPathName, const std::string& text, CFileException* pError)
{
    if (text.size() > AFX_LARGEST_SETTINGS_FILE)
        return refuseAsTooLarge(pError, lpszPathName);
    AfxResolvedPath resolved;
    CFileException resolveError;
    if (!resolved.Resolve(lpszPathName, &resolveError)) {
        // Only ENOENT is worth a second try; a refused link or a loop would not be cured by making
        // folders.
        if (resolveError.m_lOsError != ENOENT) {
            if (pError)
                *pError = resolveError;
            return FALSE;
        }
        makeFoldersOf(lpszPathName);
        if (!resolved.Resolve(lpszPathName, pError))
            return FALSE;
    }
    struct stat status {};
    bool bMissing = false;
    // AfxReplaceFile refuses what is no regular file by itself, but knows nothing of the size
    // limit, so a larger file is kept from being replaced here.
    if (!checkWhatStandsThere(resolved, status, bMissing, pError, lpszPathName))
        return FALSE;
    // Holding text by reference is enough, as AfxReplaceFile runs the filler before it returns.
    // The size fits a UINT because of the limit checked at the top.
    const AfxFileFiller fill = [&text](const CString& temporaryPath, CString& reason) {
        CFile file;
        CFileException error;
        if (!file.Open(temporaryPath, CFile::modeWrite, &error) ||
            !file.Write(text.data(), static_cast<UINT>(text.size()), &error)) {
            reason = error.GetReason();
            return FALSE;
        }
        return TRUE;
    };
    return AfxReplaceFile(lpszPathName, fill, pError);
}
