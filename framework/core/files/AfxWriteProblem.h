#pragma once

#include <afx/core/strings/CString.h>

// Why a file at lpszPathName cannot be written, in the system's words, when a
// writer that makes a new file beside it and renames it into place has failed:
// something other than a file in its place ("It is a folder, not a file"), a
// folder on its way that is a file, the file's own rights or attributes, or
// its folder's refusal of a new file. Empty when none of these stands in the way.
CString AfxWriteProblem(LPCTSTR lpszPathName);
