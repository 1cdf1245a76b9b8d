/*
 * Replaces a file's contents with the given bytes and reports the first failure among opening,
 * writing, flushing and closing.
 */
#include "writers/AfxWriteWholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

BOOL AfxWriteWholeFile(LPCTSTR lpszPathName, std::string_view bytes, CString& reason)
{
    std::FILE* file = std::fopen(lpszPathName, "wb");
    if (!file) {
        reason = std::strerror(errno);
        return FALSE;
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Kept before fclose, which may change errno and so hide why the write failed.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        reason = std::strerror(written ? errno : writeError);
        return FALSE;
    }
    return TRUE;
}
