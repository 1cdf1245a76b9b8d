/*
 * Holds what control bars share: the permitted docking edges, visibility and a window name. The
 * docking hooks do nothing here, so a bar that can dock overrides them.
 */
#include "CControlBar.h"

#include <afx/ui/menus/CommandActions.h>
#include <afx/ui/windows/CFrameWnd.h>

#include <QAction>
#include <QRegularExpression>

#include <afx/ui/windows/CFrameWnd.h>

#include <QWidget>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    OnDockingChanged();
}

BOOL CControlBar::IsVisible() const
{
    return widget() && !widget()->isHidden();
}

void CControlBar::NameAfterItsMenuItem(CFrameWnd* pFrame)
{
    QAction* item = pFrame ? pFrame->commandActions().find(static_cast<UINT>(GetDlgCtrlID())) : nullptr;
    if (!item || !widget())
        return;
    QString name = item->text();
    // Without a tab indexOf gives -1, and left(-1) keeps the whole text.
    name = name.left(name.indexOf(QLatin1Char('\t')));
    // "&Toolbar" becomes "Toolbar", and "&&" becomes a single "&".
    name.replace(QRegularExpression("&(.)"), "\\1");
    widget()->setWindowTitle(name);
    widget()->setAccessibleName(name);
}

void CControlBar::DockOnEdge(DWORD) {}

void CControlBar::OnDockingChanged() {}
