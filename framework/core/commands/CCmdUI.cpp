/*
 * Asks a command target to update one item, and falls back to enabling it by whether the command
 * has a handler.
 */
#include "CCmdUI.h"

#include <afx/core/commands/CCmdTarget.h>

void CCmdUI::Enable(BOOL)
{
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int) {}

void CCmdUI::SetText(LPCTSTR) {}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    m_bEnableChanged = FALSE;
    if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr))
        return;
    if (!bDisableIfNoHandler || m_bEnableChanged)
        return;
    AFX_CMDHANDLERINFO info;
    // Passing info makes this a query, so the command itself does not run.
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
}
