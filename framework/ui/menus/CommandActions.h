#pragma once

#include <afx/core/resources/AfxResources.h>

#include <QList>
#include <QPointer>

#include <map>
#include <vector>

class CCmdTarget;
class CWnd;
class QAction;
class QMenu;
class QWidget;

// The one QAction of each command a window issues, shared by its menu item, its
// toolbar button and its keys, so that all of them follow the same enabled and
// checked state. Choosing one sends WM_COMMAND with the command id to the window.
class CommandActions {
public:
    CommandActions(CWnd* pWnd, QWidget* window);
    CommandActions(const CommandActions&) = delete;
    CommandActions& operator=(const CommandActions&) = delete;

    // The action of a command, made on first use with the command's status-bar
    // prompt and tooltip from the string table.
    QAction* action(UINT nID);
    QAction* find(UINT nID) const;
    static UINT commandOf(const QAction* action);

    // Gives each command the keys of the accelerator table.
    void setAccelerators(const AfxAcceleratorResource& table);
    // Asks the route from pTarget for the state of one command's action.
    void update(UINT nID, CCmdTarget* pTarget, BOOL bDisableIfNoHandler = TRUE);
    // Asks the route for the state of every command that has keys: they must be
    // current before a key is pressed, so they are brought up to date whenever
    // the application goes idle.
    void updateKeyed(CCmdTarget* pTarget);
    // Asks the route for the state of every item of a pop-up that opens.
    void updateMenu(QMenu* menu, CCmdTarget* pTarget);

private:
    void updateAction(QAction* action, QMenu* menu, CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    CWnd* m_pWnd;
    QPointer<QWidget> m_window;
    std::map<UINT, QAction*> m_actions;
    std::vector<UINT> m_keyed;
};
