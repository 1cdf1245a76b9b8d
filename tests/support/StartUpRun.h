#pragma once

#include <string>
#include <vector>

class CRecentFileList;
class CWinApp;

// Runs an application's start-up as the framework does at program start, on a
// command line of these arguments after the program's name; true when
// InitInstance succeeded.
bool startUp(CWinApp& app, const std::vector<std::string>& arguments);
// Ends the run again: ExitInstance (the settings saved), then the framework's
// end, so the application object can start once more.
void endRun(CWinApp& app);
// Top-level frame windows that are still there, shown or not.
int frameWindowCount();
// The paths of a recent-file list, newest first.
std::vector<std::string> recentFilePaths(const CRecentFileList& list);
