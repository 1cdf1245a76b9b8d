/*
 * Keeps one QAction per command id in a map and connects it to the window's WM_COMMAND handling.
 * The id is also stored on the action as a property, so an update can start from either the id or
 * the action. Updates wrap the action in an ActionCmdUI and let DoUpdate ask the target. Commands
 * given keys are listed separately for updateKeyed.
 */
#include "CommandActions.h"

#include <afx/ui/menus/ActionCmdUI.h>
#include <afx/ui/menus/AfxKeySequence.h>
#include <afx/ui/windows/CWnd.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char commandProperty[] = "afx.command";

} // namespace

CommandActions::CommandActions(CWnd* pWnd, QWidget* window) : m_pWnd(pWnd), m_window(window) {}

QAction* CommandActions::find(UINT nID) const
{
    const auto found = m_actions.find(nID);
    return found == m_actions.end() ? nullptr : found->second;
}

UINT CommandActions::commandOf(const QAction* action)
{
    // An action without the property yields 0, which updateMenu takes to mean that it is no
    // command.
    return action->property(commandProperty).toUInt();
}

QAction* CommandActions::action(UINT nID)
{
    if (QAction* existing = find(nID))
        return existing;
    auto* action = new QAction(m_window);
    action->setProperty(commandProperty, nID);
    action->setStatusTip(QString::fromUtf8(AfxCommandPrompt(nID).GetString()));
    const CString tooltip = AfxCommandTooltip(nID);
    if (!tooltip.IsEmpty())
        action->setToolTip(QString::fromUtf8(tooltip.GetString()));
    action->setIconVisibleInMenu(false);
    // Keys stay with the window, whichever of its widgets has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action that has been added to a widget.
    m_window->addAction(action);
    CWnd* pWnd = m_pWnd;
    QObject::connect(action, &QAction::triggered, m_window,
                     [pWnd, nID] { pWnd->SendMessage(WM_COMMAND, nID); });
    m_actions.emplace(nID, action);
    return action;
}

void CommandActions::setAccelerators(const AfxAcceleratorResource& table)
{
    for (const ACCEL& accel : table.entries) {
        // One pass sets all the keys of a command, so its further entries are skipped; a command
        // keyed by an earlier call also keeps the keys it has.
        if (std::find(m_keyed.begin(), m_keyed.end(), accel.cmd) != m_keyed.end())
            continue;
        QAction* keyed = action(accel.cmd);
        keyed->setShortcuts(AfxCommandKeySequences(table, accel.cmd));
        // A menu shows the action's own shortcut after its label, so the label
        // alone is the item's name for a screen reader and the keys its shortcut.
        const QString text = keyed->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        // "Undo\tCtrl+Z" becomes "Undo" when the first shortcut reads Ctrl+Z; a differing text
        // after the tab stays. The label must therefore be set before this runs.
        if (tab >= 0 && text.mid(tab + 1) == keyed->shortcut().toString(QKeySequence::NativeText))
            keyed->setText(text.left(tab));
        m_keyed.push_back(accel.cmd);
    }
}

void CommandActions::updateAction(QAction* action, QMenu* menu, CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    ActionCmdUI state(commandOf(action), action, menu, *this);
    state.DoUpdate(pTarget, bDisableIfNoHandler);
}

void CommandActions::update(UINT nID, CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    updateAction(action(nID), nullptr, pTarget, bDisableIfNoHandler);
}

void CommandActions::updateKeyed(CCmdTarget* pTarget)
{
    for (UINT nID : m_keyed)
        update(nID, pTarget);
}

void CommandActions::updateMenu(QMenu* menu, CCmdTarget* pTarget)
{
    // The loop runs over a copy of the list, because a handler may add or remove items of the menu
    // meanwhile.
    const QList<QAction*> items = menu->actions();
    for (QAction* item : items) {
        if (item->isSeparator() || item->menu() || commandOf(item) == 0)
            continue;
        if (menu->actions().contains(item))
            updateAction(item, menu, pTarget, TRUE);
    }
}
