#pragma once

#include <afx/core/files/CFileException.h>
#include <afx/core/strings/CString.h>

#include <functional>

// Fills the file at a path to a temporary file (an empty file already made,
// open for writing) and says why when it cannot.
using AfxFileFiller = std::function<BOOL(const CString& temporaryPath, CString& reason)>;

// Writes lpszPathName without ever leaving it half written: fill writes a new
// file in the same folder, which is then flushed to disk and put in place of
// the target. Where the file system allows it the new file has no name until
// it is whole, so nothing is left behind however the process ends; elsewhere
// it has a hidden name, which a termination signal removes before the process
// ends. A target that is a symbolic link is written through to the file it
// points to, links followed as AfxResolvedPath follows them (another user's
// link in /tmp is refused, with the reason). The new file keeps what the old one had: its permission bits,
// its access control list, its extended attributes, and its owner and group
// where the process may give them (root may). What could not be kept is said
// in pNotKept ("its access control list could not be kept"), and the rights
// are then narrowed rather than widened; the write still succeeds. On any
// failure the target is as it was, nothing new is left in the folder, and
// pError says why. A target that exists but is no regular file (a folder, a
// device, a pipe) is refused before anything is written.
BOOL AfxReplaceFile(LPCTSTR lpszPathName, const AfxFileFiller& fill, CFileException* pError,
                    CString* pNotKept = nullptr);
