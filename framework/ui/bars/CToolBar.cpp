/*
 * Puts a toolbar resource's buttons into a ToolBarDock and docks it in the frame's main window.
 * The bar must be created before LoadToolBar(), which needs the dock. Buttons are the frame's own
 * QActions, so OnUpdateCmdUI() updates the actions and never touches a button. Edges are
 * CBRS_ALIGN_* bits on this side and Qt dock areas on the other.
 */
#include "CToolBar.h"

#include <afx/ui/bars/ToolBarDock.h>
#include <afx/ui/menus/CommandActions.h>
#include <afx/ui/windows/AfxImages.h>
#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/FrameWindow.h>

#include <QAction>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// Yields one area even for several bits: bottom wins over left, left over right. Top is the
// fallback, also for 0.
Qt::DockWidgetArea areaOfEdge(DWORD dwEdge)
{
    if (dwEdge & CBRS_ALIGN_BOTTOM)
        return Qt::BottomDockWidgetArea;
    if (dwEdge & CBRS_ALIGN_LEFT)
        return Qt::LeftDockWidgetArea;
    if (dwEdge & CBRS_ALIGN_RIGHT)
        return Qt::RightDockWidgetArea;
    return Qt::TopDockWidgetArea;
}

Qt::DockWidgetAreas areasOfEdges(DWORD dwEdges)
{
    Qt::DockWidgetAreas areas = Qt::NoDockWidgetArea;
    // Each edge is converted alone because areaOfEdge() returns a single area. Top and left
    // together give both areas; 0 gives none, which makes the bar undockable.
    for (DWORD edge : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if (dwEdges & edge)
            areas |= areaOfEdge(edge);
    }
    return areas;
}

} // namespace

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    // frame() casts the parent without a check, so anything but a frame is refused here.
    if (!pParentWnd || !pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) || !pParentWnd->widget())
        return FALSE;
    // Set before the window is created, since CreateWidget() reads it.
    m_dwCtrlStyle = dwCtrlStyle;
    if (!CWnd::Create(nullptr, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    NameAfterItsMenuItem(static_cast<CFrameWnd*>(pParentWnd));
    return TRUE;
}

QWidget* CToolBar::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget)
{
    ToolBarDock::Styles styles;
    // Flatness comes from the control style, the other three from the window style.
    styles.flat = (m_dwCtrlStyle & TBSTYLE_FLAT) != 0;
    styles.gripper = (cs.style & CBRS_GRIPPER) != 0;
    styles.tooltips = (cs.style & CBRS_TOOLTIPS) != 0;
    styles.flyby = (cs.style & CBRS_FLYBY) != 0;
    return new ToolBarDock(parentWidget, styles);
}

void CToolBar::PlaceWidget(const CREATESTRUCT& cs)
{
    frame()->frameWindow()->addDockWidget(areaOfEdge(static_cast<DWORD>(cs.style)), dock());
}

ToolBarDock* CToolBar::dock() const
{
    return static_cast<ToolBarDock*>(widget());
}

CFrameWnd* CToolBar::frame() const
{
    return static_cast<CFrameWnd*>(GetParent());
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const std::optional<std::vector<AfxToolBarButton>> buttons = AfxLoadToolBarButtons(nIDResource);
    if (!buttons || !dock())
        return FALSE;
    CommandActions& actions = frame()->commandActions();
    for (const AfxToolBarButton& button : *buttons) {
        // Items are appended, so a second load adds to the buttons already there. Separators are
        // recorded too, keeping indexes in line with what the bar shows.
        m_items.push_back(button.nID);
        if (button.nID == ID_SEPARATOR) {
            dock()->addSeparator();
            continue;
        }
        QAction* action = actions.action(button.nID);
        // The icon is set on the shared action, so it applies wherever else that action is shown.
        action->setIcon(button.icon);
        dock()->addButton(action);
    }
    return TRUE;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CommandActions& actions = frame()->commandActions();
    for (UINT nID : m_items) {
        if (nID != ID_SEPARATOR)
            actions.update(nID, pTarget, bDisableIfNoHndler);
    }
}

void CToolBar::DockOnEdge(DWORD dwEdge)
{
    // For a dock already in the window, addDockWidget() moves it to the new area.
    frame()->frameWindow()->addDockWidget(areaOfEdge(dwEdge), dock());
}

void CToolBar::OnDockingChanged()
{
    // Only edges that both bar and frame allow remain: a bar with top and left in a frame with top
    // and bottom may dock on top alone. Before creation there is no dock to tell.
    if (dock())
        dock()->setDockingAreas(areasOfEdges(GetDockingEdges() & frame()->GetDockingEdges()));
}
