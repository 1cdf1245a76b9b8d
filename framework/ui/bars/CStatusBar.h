#pragma once

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/bars/CControlBar.h>

#include <vector>

class QLabel;
class QStatusBar;

// The bar along the bottom: a message pane that shows the prompt of the item
// under the pointer and the idle message ("Ready") otherwise, then indicator
// panes, each as wide as its text, showing the text while their state is on.
class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    // A bar is made by its own Create; the window's stays beside it.
    using CControlBar::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id: ID_SEPARATOR for the message pane, otherwise an indicator
    // whose text is the string with that id. Fails, leaving the panes as they
    // were, when an indicator has no string.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const { return m_panes.at(static_cast<size_t>(nIndex)).nID; }
    // What the pane shows now: an indicator that is off shows nothing.
    CString GetPaneText(int nIndex) const;
    void SetPaneText(int nIndex, LPCTSTR lpszNewText);
    // Shows or blanks an indicator pane's text.
    void SetPaneOn(int nIndex, BOOL bOn);

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    QStatusBar* statusBar() const;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void PlaceWidget(const CREATESTRUCT& cs) override;

private:
    struct Pane {
        UINT nID;
        CString text;
        QLabel* label;
    };
    std::vector<Pane> m_panes;
};
