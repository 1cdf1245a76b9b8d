#pragma once

#include "CSinuscribeApp.h"
#include "StartUpRun.h"

#include "resources/AfxResources.h"
#include "windows/CFrameWnd.h"

#include <initializer_list>
#include <string>

class CSinuscribeDoc;
class QAction;
class QMenu;

// Runs the program's start-up (the one application object's InitInstance) on a
// command line, with the program's resources or a copy of them, and ends the
// run again when it goes: the main window destroyed, the recent files saved.
class StartedProgram {
public:
    explicit StartedProgram(std::initializer_list<std::string> arguments,
                            const AfxResourceSet* pResources = nullptr);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool started() const { return m_started; }
    CFrameWnd* frame() const { return dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd); }
    QWidget* window() const { return frame() ? frame()->widget() : nullptr; }
    CSinuscribeDoc* document() const;
    // Lets the application go idle once, as between two events.
    void idle() const;
    // A pop-up of the menu bar, brought up to date as opening it does.
    QMenu* openPopup(const QString& title) const;

private:
    bool m_started = false;
};

// The item of a menu that issues nID, or null.
QAction* itemOf(QMenu* menu, UINT nID);
