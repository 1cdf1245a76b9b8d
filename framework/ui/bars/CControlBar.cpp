#include "bars/CControlBar.h"

#include "windows/CFrameWnd.h"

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

void CControlBar::DockOnEdge(DWORD) {}

void CControlBar::OnDockingChanged() {}
