#pragma once

#include "strings/CString.h"

// The framework's Save As prompt on a desktop: Qt's file dialog over the main
// window, all files shown, starting from the document's current name.
BOOL AfxQtSaveFileNamePrompt(CString& path);
