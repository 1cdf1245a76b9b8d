#pragma once

#include "strings/CString.h"

// Shows a framework message in a QMessageBox over the main window, captioned
// with the application name; the handler AfxWinMain installs.
int AfxQtMessageBox(const CString& caption, const CString& text, UINT nType);
