#pragma once

#include <afx/core/strings/CString.h>

// The path from the root to the file lpszPathName names, its bytes as they
// are: a relative name is taken from the current folder, and "." components
// and repeated slashes go. ".." stays, for a symbolic link before it would
// make it mean another folder than the one its name suggests.
CString AfxAbsolutePath(LPCTSTR lpszPathName);

// The folder part of an absolute path: all before its last slash, "/" for a
// file in the root.
CString AfxFolderOf(const CString& absolutePath);
