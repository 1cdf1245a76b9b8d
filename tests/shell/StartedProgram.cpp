/*
 * Ties one run of the application to an object's lifetime: the constructor starts it and keeps the
 * result, and the destructor ends it even when the start failed. The helpers reach the document,
 * idle work and menus of that run.
 */
#include "StartedProgram.h"

#include "CSinuscribeDoc.h"
#include "SinuscribeResources.h"

#include <afx/ui/menus/CommandActions.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "StartUpRun.h"

StartedProgram::StartedProgram(std::initializer_list<std::string> arguments, const AfxResourceSet* pResources)
    : m_app(pResources ? *pResources : SinuscribeResources())
{
    m_started = startUp(m_app, arguments);
}

StartedProgram::~StartedProgram()
{
    endRun(m_app);
}

CSinuscribeDoc* StartedProgram::document() const
{
    return frame() ? dynamic_cast<CSinuscribeDoc*>(frame()->GetActiveDocument()) : nullptr;
}

void StartedProgram::idle() const
{
    QApplication::processEvents();
    m_app.OnIdle(0);
}

QMenu* StartedProgram::openPopup(const QString& title) const
{
    for (QAction* action : static_cast<QMainWindow*>(window())->menuBar()->actions()) {
        if (action->menu() && action->text() == title) {
            // Emitted by hand so that whatever updates the items on opening runs without the menu
            // being shown.
            emit action->menu()->aboutToShow();
            return action->menu();
        }
    }
    return nullptr;
}

QAction* itemOf(QMenu* menu, UINT nID)
{
    for (QAction* action : menu->actions()) {
        // Separators and submenus are passed over, so commandOf is asked about plain items alone.
        if (!action->isSeparator() && !action->menu() && CommandActions::commandOf(action) == nID)
            return action;
    }
    return nullptr;
}
