#pragma once

#include "AnsweringWinApp.h"
#include "CSinuscribeApp.h"
#include "PreparedColumns.h"
#include "StartUpRun.h"

#include <afx/core/resources/AfxResources.h>
#include <afx/ui/windows/CFrameWnd.h>

#include <initializer_list>
#include <string>

class CSinuscribeDoc;
class QAction;
class QMenu;

// The program as the tests run it: its application, with the test's answers to
// its boxes, prompts and printer dialogs.
using ProgramUnderTest = AnsweringWinApp<CSinuscribeApp>;

// Runs the program's start-up (its application's InitInstance) on a command
// line, with the program's resources or a copy of them, and ends the run again
// when it goes: the main window destroyed, the recent files saved.
class StartedProgram {
public:
    explicit StartedProgram(std::initializer_list<std::string> arguments,
                            const AfxResourceSet* pResources = nullptr);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool started() const { return m_started; }
    ProgramUnderTest& app() const { return m_app; }
    CFrameWnd* frame() const { return dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd); }
    QWidget* window() const { return frame() ? frame()->widget() : nullptr; }
    CSinuscribeDoc* document() const;
    // Lets the application go idle once, as between two events.
    void idle() const;
    // A pop-up of the menu bar, brought up to date as opening it does.
    QMenu* openPopup(const QString& title) const;

private:
    // The run's prepared columns, as the program's main holds them.
    PreparedColumns m_windowColumns;
    PreparedColumnsInUse m_columnsInUse{m_windowColumns};
    mutable ProgramUnderTest m_app;
    bool m_started = false;
};

// The item of a menu that issues nID, or null.
QAction* itemOf(QMenu* menu, UINT nID);
