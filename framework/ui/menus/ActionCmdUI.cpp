/*
 * Passes the state set for a command on to its QAction, touching the action only where the state
 * differs.
 */
#include "ActionCmdUI.h"

#include <QAction>

ActionCmdUI::ActionCmdUI(UINT nID, QAction* action, QMenu* menu, CommandActions& actions)
    : CCmdUI(nID), m_action(action), m_menu(menu), m_actions(actions)
{
}

void ActionCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    if (m_action->isEnabled() != (bOn != FALSE))
        m_action->setEnabled(bOn != FALSE);
}

void ActionCmdUI::SetCheck(int nCheck)
{
    // Any nonzero nCheck, such as 2, counts as checked; after SetCheck(0) the action is unchecked
    // but remains checkable.
    if (!m_action->isCheckable())
        m_action->setCheckable(true);
    if (m_action->isChecked() != (nCheck != 0))
        m_action->setChecked(nCheck != 0);
}

void ActionCmdUI::SetText(LPCTSTR lpszText)
{
    const QString text = QString::fromUtf8(lpszText);
    if (m_action->text() != text)
        m_action->setText(text);
}
