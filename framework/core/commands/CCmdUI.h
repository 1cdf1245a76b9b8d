#pragma once

#include <afx/core/objects/AfxTypes.h>

class CCmdTarget;

// The state of one user-interface item (menu item, toolbar button) while the
// command route is asked about it. The window layer derives one per kind of item.
class CCmdUI {
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(LPCTSTR lpszText);

    // Asks pTarget's route for an update handler; without one the item is enabled
    // exactly when some handler on the route takes the command (or, with
    // bDisableIfNoHandler false, left as it is).
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    UINT m_nID;
    BOOL m_bEnableChanged = FALSE;
};
