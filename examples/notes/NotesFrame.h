#pragma once

#include <afx/ui/bars/CStatusBar.h>
#include <afx/ui/bars/CToolBar.h>
#include <afx/ui/windows/CFrameWnd.h>

// The editor's main window: its menu and keys, a toolbar (New, Open, Save,
// Print) and a status bar with the lock-key panes.
class NotesFrame : public CFrameWnd {
    DECLARE_DYNCREATE(NotesFrame)
public:
    CToolBar m_toolBar;
    CStatusBar m_statusBar;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
