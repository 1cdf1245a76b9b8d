#pragma once

#include "strings/CString.h"

// A file's name in double quotes for a one-line message: tab and carriage
// return as \t and \r, every other control character as \xNN (a line feed
// is \x0A), so that no name can break the line or move the cursor.
CString AfxQuotedName(LPCTSTR lpszName);
