#pragma once

#include <afx/core/objects/AfxTypes.h>

// True when the open descriptor and the path, its symbolic links followed,
// are one file (the same device and inode); false when either cannot be looked at.
BOOL AfxIsSameFile(int hFile, LPCTSTR lpszPathName);
// The same for two paths.
BOOL AfxIsSameFile(LPCTSTR lpszFirst, LPCTSTR lpszSecond);
