#pragma once

#include <afx/core/strings/CString.h>

#include <string_view>

// Text from outside the program (a file's name, an argument, a value) in
// quote marks for a one-line message, so that nothing it holds can break the
// line or move the cursor: tab and carriage return as \t and \r, every other
// control character as \xNN (a line feed is \x0A, an escape \x1B), the C1
// controls and every byte that is no part of UTF-8 as \xNN too. UTF-8 text
// stays as it is; with bAsciiOnly every byte above 0x7F is escaped.
CString AfxQuotedText(std::string_view text, char chQuote = '"', bool bAsciiOnly = false);

// A file's name in double quotes, escaped as AfxQuotedText escapes it.
CString AfxQuotedName(LPCTSTR lpszName);
