#pragma once

#include <afx/core/strings/CString.h>

// Why a file could not be opened, read or written.
class CFileException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        diskFull,
        hardIO,
    };

    // Fills in the cause from an errno value and the file's name.
    void SetFromOsError(int nOsError, LPCTSTR lpszFileName);
    // A path that exists but is not a regular file (a directory, a FIFO, a device).
    void SetNotRegularFile(int nFileType, LPCTSTR lpszFileName);

    // A failure the program explains in its own words, for the file named.
    void SetReason(LPCTSTR lpszReason, LPCTSTR lpszFileName);

    // The reason in words, without the file name: "Permission denied".
    CString GetReason() const;

    int m_cause = none;
    int m_lOsError = 0;
    CString m_strFileName;
    CString m_strReason;
};
