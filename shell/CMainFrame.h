#pragma once

#include <afx/ui/bars/CStatusBar.h>
#include <afx/ui/bars/CToolBar.h>
#include <afx/ui/windows/CFrameWnd.h>

// The main window: 640 by 480 pixels, a dockable toolbar and a status bar with
// the three key-state indicators around the graph view.
class CMainFrame : public CFrameWnd {
protected:
    CMainFrame();
    DECLARE_DYNCREATE(CMainFrame)

public:
    ~CMainFrame() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    CStatusBar m_statusBar;
    CToolBar m_toolBar;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

// The status bar's panes: the message pane, then Caps Lock, Num Lock and Scroll Lock.
extern const UINT indicators[4];
