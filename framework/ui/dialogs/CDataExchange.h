#pragma once

#include <afx/core/objects/AfxTypes.h>

class CWnd;

// What DoDataExchange is told: which way the data goes, and for which dialog.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }

    // TRUE from the controls to the members, FALSE from the members to the controls.
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};
