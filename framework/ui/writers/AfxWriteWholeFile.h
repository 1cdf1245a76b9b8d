#pragma once

#include "strings/CString.h"

#include <string_view>

// Writes bytes to lpszPathName, replacing what it held, and makes sure they
// reached the file; false with the reason in words ("File too large") when
// any part of it fails.
BOOL AfxWriteWholeFile(LPCTSTR lpszPathName, std::string_view bytes, CString& reason);
