/*
 * Turns a failure into a coarse cause for code and a sentence for the user. Each of the three
 * setters overwrites all four fields, so an object used again keeps nothing of an earlier failure.
 */
#include "CFileException.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

void CFileException::SetFromOsError(int nOsError, LPCTSTR lpszFileName)
{
    m_lOsError = nOsError;
    m_strFileName = lpszFileName;
    m_strReason = std::strerror(nOsError);
    // Several errors share one cause: EACCES and EROFS both become accessDenied, and only
    // m_lOsError and the text still tell them apart.
    switch (nOsError) {
    case ENOENT:
        m_cause = fileNotFound;
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        m_cause = badPath;
        break;
    case EMFILE:
    case ENFILE:
        m_cause = tooManyOpenFiles;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        m_cause = accessDenied;
        break;
    case ENOSPC:
    case EDQUOT:
        m_cause = diskFull;
        break;
    case EIO:
        m_cause = hardIO;
        break;
    case EISDIR:
        m_cause = invalidFile;
        break;
    default:
        m_cause = genericException;
        break;
    }
}

// nFileType is an st_mode value; one that matches none of the types tested, such as 0, gets the
// general sentence at the end.
void CFileException::SetNotRegularFile(int nFileType, LPCTSTR lpszFileName)
{
    m_cause = invalidFile;
    m_lOsError = 0;
    m_strFileName = lpszFileName;
    if (S_ISDIR(nFileType))
        m_strReason = "It is a folder, not a file";
    else if (S_ISFIFO(nFileType))
        m_strReason = "It is a pipe, not a file";
    else if (S_ISSOCK(nFileType))
        m_strReason = "It is a socket, not a file";
    else if (S_ISCHR(nFileType) || S_ISBLK(nFileType))
        m_strReason = "It is a device, not a file";
    else
        m_strReason = "It is not a regular file";
}

void CFileException::SetReason(LPCTSTR lpszReason, LPCTSTR lpszFileName)
{
    m_cause = genericException;
    m_lOsError = 0;
    m_strFileName = lpszFileName;
    m_strReason = lpszReason;
}

CString CFileException::GetReason() const
{
    // The reason is empty until a setter has run, or when SetReason was given an empty text.
    return m_strReason.IsEmpty() ? CString("Unknown error") : m_strReason;
}
