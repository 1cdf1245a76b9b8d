#pragma once

#include "files/CFileException.h"
#include "strings/CString.h"

#include <functional>

// Fills the file at a temporary path (an empty file already made) and says why
// when it cannot.
using AfxFileFiller = std::function<BOOL(const CString& temporaryPath, CString& reason)>;

// Writes lpszPathName without ever leaving it half written: fill writes a
// temporary file in the same folder, which is then flushed to disk and renamed
// over the target. The temporary file keeps the target's extension (some
// writers choose their format by it) and gets the old file's permissions. On
// any failure the target is as it was, the temporary file is gone, and pError
// says why. A target that exists but is no regular file (a folder, a device, a
// pipe) is refused before anything is written.
BOOL AfxReplaceFile(LPCTSTR lpszPathName, const AfxFileFiller& fill, CFileException* pError);
