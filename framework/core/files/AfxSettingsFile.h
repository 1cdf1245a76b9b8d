#pragma once

#include <afx/core/files/CFileException.h>

#include <cstddef>
#include <string>

// The most a settings file may hold. A few names and switches take a few
// hundred bytes; anything far larger is no settings file of the program's,
// and reading it would slow every start.
inline constexpr size_t AFX_LARGEST_SETTINGS_FILE = size_t(1) << 20;

// Reads a settings file's text without ever waiting on it. Only a regular
// file of at most AFX_LARGEST_SETTINGS_FILE bytes is read, through links the
// framework follows itself (AfxResolvedPath); a missing file, or a missing
// folder on its way, reads as empty. Anything else in its place (a device, a
// pipe, a socket, a folder, a link to one of them, a larger file) is left
// alone and refused: false with the reason in pError.
BOOL AfxReadSettingsFile(LPCTSTR lpszPathName, std::string& text, CFileException* pError);

// Puts text in the settings file's place as a whole (AfxReplaceFile), making
// the folders on its way when they are missing. What would be refused for
// reading is refused for writing too, and left as it is.
BOOL AfxWriteSettingsFile(LPCTSTR lpszPathName, const std::string& text, CFileException* pError);
