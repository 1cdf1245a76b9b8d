#include "CWnd.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

// A window's handle is the address of its window object, so mapping back needs
// no table; only windows that are bound to a widget hand out a handle.
CWnd::CWnd() = default;

CWnd::~CWnd()
{
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return reinterpret_cast<CWnd*>(hWnd);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = RECT{0, 0, 0, 0};
    if (m_widget) {
        lpRect->right = m_widget->width();
        lpRect->bottom = m_widget->height();
    }
}

void CWnd::AttachWidget(QWidget* widget)
{
    m_widget = widget;
    m_hWnd = widget ? reinterpret_cast<HWND>(this) : nullptr;
}
