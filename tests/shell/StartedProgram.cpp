#include "StartedProgram.h"

#include "resources/SinuscribeResources.h"
#include "series/CSinuscribeDoc.h"

#include "framework/CommandActions.h"
#include "framework/FrameWindow.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <vector>

StartedProgram::StartedProgram(std::initializer_list<std::string> arguments, const AfxResourceSet* pResources)
{
    AfxSetResourceSet(pResources ? pResources : &SinuscribeResources());
    std::vector<std::string> storage{"sinuscribe"};
    storage.insert(storage.end(), arguments);
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    AfxWinInit(&theApp, static_cast<int>(argv.size()), argv.data());
    m_started = theApp.InitInstance();
}

StartedProgram::~StartedProgram()
{
    theApp.ExitInstance();
    AfxWinTerm();
    AfxSetResourceSet(nullptr);
}

CSinuscribeDoc* StartedProgram::document() const
{
    return frame() ? dynamic_cast<CSinuscribeDoc*>(frame()->GetActiveDocument()) : nullptr;
}

void StartedProgram::idle() const
{
    QApplication::processEvents();
    theApp.OnIdle(0);
}

QMenu* StartedProgram::openPopup(const QString& title) const
{
    for (QAction* action : static_cast<QMainWindow*>(window())->menuBar()->actions()) {
        if (action->menu() && action->text() == title) {
            emit action->menu()->aboutToShow();
            return action->menu();
        }
    }
    return nullptr;
}

QAction* itemOf(QMenu* menu, UINT nID)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->menu() && CommandActions::commandOf(action) == nID)
            return action;
    }
    return nullptr;
}

int frameWindowCount()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<FrameWindow*>(widget) ? 1 : 0;
    return count;
}
