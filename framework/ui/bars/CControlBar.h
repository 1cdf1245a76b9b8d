#pragma once

#include <afx/ui/windows/CWnd.h>

class CFrameWnd;

// A bar along an edge of a frame window: a toolbar or a status bar. The frame
// brings its items up to date when the application goes idle.
class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // The edges (CBRS_ALIGN_*) the bar may be docked on; 0 keeps it where it is.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingEdges() const { return m_dwDockStyle; }
    // Whether the bar is shown (it may be so while its frame is not yet).
    BOOL IsVisible() const;

    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    // Docks the bar on one edge (a CBRS_ALIGN_* value) of its frame, or leaves
    // it where it is when it cannot dock there.
    virtual void DockOnEdge(DWORD dwEdge);
    // The frame's docking edges or the bar's own have changed.
    virtual void OnDockingChanged();

protected:
    CControlBar() = default;

    // Names the bar's window after the frame's menu item of the bar's own id
    // (the View item that shows and hides it), without its mnemonic.
    void NameAfterItsMenuItem(CFrameWnd* pFrame);

    DWORD m_dwDockStyle = 0;
};
