/*
 * Takes an application object through the framework's start and end within a test, and reads back
 * the frame windows and recent files it leaves. endRun belongs after startUp, as it undoes the
 * AfxWinInit done there.
 */
#include "StartUpRun.h"

#include <afx/ui/app/CRecentFileList.h>
#include <afx/ui/app/CWinApp.h>
#include <afx/ui/windows/FrameWindow.h>

#include <QApplication>

bool startUp(CWinApp& app, const std::vector<std::string>& arguments)
{
    // The program is called by the application's own name, as a user would call it.
    std::vector<std::string> storage{app.m_pszAppName ? app.m_pszAppName : ""};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of storage, which is complete by now: a later insertion
    // could move them.
    std::vector<char*> argv;
    argv.reserve(storage.size());
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    AfxWinInit(&app, static_cast<int>(argv.size()), argv.data());
    return app.InitInstance() != FALSE;
}

void endRun(CWinApp& app)
{
    app.ExitInstance();
    AfxWinTerm();
}

int frameWindowCount()
{
    // A window given to deleteLater exists until this event is delivered, and would otherwise
    // still be counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<FrameWindow*>(widget) ? 1 : 0;
    return count;
}

std::vector<std::string> recentFilePaths(const CRecentFileList& list)
{
    std::vector<std::string> paths;
    paths.reserve(static_cast<size_t>(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i)
        paths.push_back(list[i].str());
    return paths;
}
