#pragma once

#include <afx/core/commands/CCmdTarget.h>
#include <afx/core/objects/CRect.h>
#include <afx/core/strings/CString.h>
#include <afx/ui/windows/AfxWin.h>

#include <QMetaObject>

class QWidget;

// A window object bound to its QWidget. Window messages reach it through
// SendMessage and its message map; handles are opaque to the program and the
// layer maps them back to the CWnd that owns them.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // The window object that owns hWnd, or null for a handle no window has.
    static CWnd* FromHandle(HWND hWnd);
    HWND GetSafeHwnd() const { return m_hWnd; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Creates the window: PreCreateWindow, the widget, then WM_CREATE through the
    // message map. On failure the window is gone again and the object has had
    // PostNcDestroy (which deletes objects that delete themselves).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends the message to every child window, depth first.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL ShowWindow(int nCmdShow);
    // Paints the window now if part of it awaits painting.
    void UpdateWindow();
    // Marks the whole client area for repainting; it is always erased first.
    void Invalidate(BOOL bErase = TRUE);
    BOOL IsWindowVisible() const;

    // The client area in device pixels: left and top 0, right and bottom the size.
    void GetClientRect(LPRECT lpRect) const;
    void SetWindowText(LPCTSTR lpszString);
    // What assistive technology (a screen reader) reads for the window.
    void SetAccessibleName(LPCTSTR lpszName);
    void SetAccessibleDescription(LPCTSTR lpszDescription);
    void GetWindowText(CString& rString) const;
    DWORD GetStyle() const { return m_dwStyle; }
    int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
    CWnd* GetParent() const;
    // The nearest frame window among the parents, or null.
    CFrameWnd* GetParentFrame() const;

    // Binds the window object to its widget (null unbinds) and gives it a
    // handle. The widget is not owned through this call.
    void AttachWidget(QWidget* widget);
    QWidget* widget() const { return m_widget; }
    // The window object bound to a widget, or null.
    static CWnd* FromWidget(const QWidget* widget);

    HWND m_hWnd = nullptr;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A command (WM_COMMAND) from a menu, key or button: ignored while the route
    // disables it, otherwise routed through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnClose();
    // The window is gone; objects that delete themselves do it here.
    virtual void PostNcDestroy();

    // The widget this kind of window is made of, and where it goes. The
    // defaults make a plain widget at the rectangle in cs.
    virtual QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget);
    virtual void PlaceWidget(const CREATESTRUCT& cs);

    BOOL m_bAutoDelete = FALSE;
    DWORD m_dwStyle = 0;
    UINT m_nID = 0;

    DECLARE_MESSAGE_MAP()

private:
    void OnNcDestroy();
    void DetachDescendants();

    QWidget* m_widget = nullptr;
    bool m_ownsWidget = false;
    QMetaObject::Connection m_widgetDestroyed;
};
