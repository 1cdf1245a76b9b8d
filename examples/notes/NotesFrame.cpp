/*
 * Gives the main window its starting size before it is created, then builds the toolbar and status
 * bar inside it and docks the toolbar.
 */
#include "NotesFrame.h"

#include "NotesResources.h"

#include <afx/core/resources/AfxRes.h>

IMPLEMENT_DYNCREATE(NotesFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(NotesFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
constexpr int startWidth = 720;
constexpr int startHeight = 540;

} // namespace

BOOL NotesFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call, so that nothing it puts into cs replaces this size.
    cs.cx = startWidth;
    cs.cy = startHeight;
    return TRUE;
}

int NotesFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Returning -1 here makes the window's creation fail, so no frame is left standing without its
    // bars.
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                CBRS_SIZE_DYNAMIC) ||
        !m_toolBar.LoadToolBar(IDR_NOTES))
        return -1;
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, std::size(indicators)))
        return -1;
    // Both the bar and the frame must allow docking before DockControlBar can attach one to the
    // other.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
}
