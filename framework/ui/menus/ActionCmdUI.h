#pragma once

#include <afx/core/commands/CCmdUI.h>

class CommandActions;
class QAction;
class QMenu;

// The state of a command's action while the route is asked about it; for a menu
// item, also the menu it stands in, so a handler may change the menu's items.
class ActionCmdUI : public CCmdUI {
public:
    ActionCmdUI(UINT nID, QAction* action, QMenu* menu, CommandActions& actions);

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;

    QAction* action() const { return m_action; }
    // Null unless the item is being updated because its menu opens.
    QMenu* menu() const { return m_menu; }
    CommandActions& actions() const { return m_actions; }

private:
    QAction* m_action;
    QMenu* m_menu;
    CommandActions& m_actions;
};
