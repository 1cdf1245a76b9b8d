#pragma once

#include "CString.h"

#include <QFile>

// Opens the file an export writes, truncated; false with the reason when it
// cannot be opened.
bool AfxOpenExportFile(QFile& file, LPCTSTR lpszPathName, CString& reason);
// Flushes and closes it; false with the reason when anything written failed.
bool AfxCloseExportFile(QFile& file, CString& reason);
