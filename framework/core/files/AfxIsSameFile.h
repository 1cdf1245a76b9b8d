#pragma once

#include <afx/core/objects/AfxTypes.h>

// True when the open descriptor and the path, its symbolic links followed,
// are one file (the same device and inode); false when either cannot be looked at.
BOOL AfxIsSameFile(int hFile, LPCTSTR lpszPathName);
// The same for two paths.
BOOL AfxIsSameFile(LPCTSTR lpszFirst, LPCTSTR lpszSecond);

// True when the two names lead to one file: the same device and inode, or,
// for names of files that do not exist (yet), the same path once each folder
// on the way is resolved as the kernel resolves it (symbolic links followed
// before a "..", so "link/.." is the link's target's parent).
BOOL AfxNamesSameFile(LPCTSTR lpszFirst, LPCTSTR lpszSecond);
