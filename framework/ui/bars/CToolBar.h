#pragma once

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/bars/CControlBar.h>

#include <vector>

class ToolBarDock;

// A bar of buttons, one per command of a toolbar resource, with its images cut
// from the bitmap of the same id. Each button issues its command through the
// frame's action for it, so it is enabled exactly when the menu item would be.
class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    // A bar is made by its own Create; the window's stays beside it.
    using CControlBar::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    // dwCtrlStyle TBSTYLE_FLAT gives flat buttons that rise under the pointer.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // Fails when the toolbar resource or its bitmap is missing or unreadable.
    BOOL LoadToolBar(UINT nIDResource);

    // The items, separators (ID_SEPARATOR) included.
    int GetCount() const { return static_cast<int>(m_items.size()); }
    UINT GetItemID(int nIndex) const { return m_items.at(static_cast<size_t>(nIndex)); }

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DockOnEdge(DWORD dwEdge) override;
    void OnDockingChanged() override;

    ToolBarDock* dock() const;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void PlaceWidget(const CREATESTRUCT& cs) override;

private:
    CFrameWnd* frame() const;

    DWORD m_dwCtrlStyle = TBSTYLE_FLAT;
    std::vector<UINT> m_items;
};
