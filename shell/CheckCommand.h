#pragma once

#include <afx/core/objects/AfxTypes.h>

#include <string>

// sinuscribe --check FILE: tells on standard output how the reader takes a
// series file, for the person who wonders why a graph looks empty or wrong. It
// reads the file the way the document does and changes nothing. Exit status 0
// when the file opens, 1 when it cannot (the framework's message on standard
// error).
int RunCheckCommand(LPCTSTR lpszPathName);

// The report for one file, as RunCheckCommand prints it; returns its exit status.
int CheckSeriesFile(LPCTSTR lpszPathName, std::string& report);
