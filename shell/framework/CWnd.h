#pragma once

#include "CCmdTarget.h"
#include "CRect.h"

class QWidget;

// Window handles are opaque to the program; the layer maps them back to the
// CWnd that owns them.
using HWND = struct HWND__*;

// A window object bound to its QWidget.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // The window object that owns hWnd, or null for a handle no window has.
    static CWnd* FromHandle(HWND hWnd);
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The client area in device pixels: left and top 0, right and bottom the size.
    void GetClientRect(LPRECT lpRect) const;

    // The layer's side: binds the window object to its widget (null unbinds) and
    // gives it a handle. The widget is not owned through this call.
    void AttachWidget(QWidget* widget);
    QWidget* widget() const { return m_widget; }

    HWND m_hWnd = nullptr;

private:
    QWidget* m_widget = nullptr;
};
