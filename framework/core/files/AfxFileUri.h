#pragma once

#include <afx/core/strings/CString.h>

#include <string_view>

// The file a "file:" URI names on this machine ("file:///tmp/a%20b",
// "file://localhost/tmp/a%20b", "file:/tmp/a%20b"), each percent escape
// decoded to the byte it stands for, whatever the bytes are; false for
// another scheme, another host or an escape that is no escape.
BOOL AfxFileNameFromUri(std::string_view uri, CString& path);
