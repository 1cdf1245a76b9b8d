/*
 * Binds window objects to Qt widgets and gives them message dispatch in the style of Win32.
 * CreateEx fills a CREATESTRUCT, lets PreCreateWindow change it, makes and binds the widget, then
 * sends WM_CREATE. AttachWidget keeps three links in step: m_widget, the widget's property that
 * leads back to the object, and the entry in the handle map. Messages pass from SendMessage
 * through WindowProc to OnWndMsg, which searches the message maps. Teardown, whether started by
 * DestroyWindow or by Qt deleting the widget, goes through OnNcDestroy, after which the object may
 * no longer exist.
 */
#include "CWnd.h"

#include <afx/core/commands/CCmdUI.h>
#include <afx/core/objects/AfxHandleMap.h>
#include <afx/ui/windows/CFrameWnd.h>

#include <QVariant>
#include <QWidget>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// The property that ties a widget back to its window object.
constexpr char windowObjectProperty[] = "afx.cwnd";

AfxHandleMap<HWND, CWnd>& windowHandles()
{
    return AfxHandleMap<HWND, CWnd>::Instance();
}

// The default case uses show(), which keeps a minimized or maximized state, whereas SW_SHOWNORMAL
// clears it through showNormal().
void showCommandOn(QWidget* widget, int nCmdShow)
{
    switch (nCmdShow) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMINIMIZED:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_SHOWNORMAL:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
}

} // namespace

// Only windows that are bound to a widget hand out a handle; the handle map
// ties it back to them.
CWnd::CWnd() = default;

CWnd::~CWnd()
{
    QObject::disconnect(m_widgetDestroyed);
    QWidget* widget = m_widget;
    const bool owned = m_ownsWidget;
    // Unbinding resets m_widget and m_ownsWidget, hence the copies above. It also leaves no
    // destroyed connection, so deleting the widget below cannot call OnNcDestroy on an object
    // already in its destructor.
    AttachWidget(nullptr);
    if (owned)
        delete widget;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return hWnd ? windowHandles().Find(hWnd) : nullptr;
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    // A widget without the property yields an invalid QVariant, whose value is a null pointer. The
    // cast is valid because AttachWidget stores exactly a CWnd* as void*.
    return static_cast<CWnd*>(widget->property(windowObjectProperty).value<void*>());
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // The rectangle becomes a position and a size: left 10 and right 110 give x 10 and width 100.
    // The child's ID travels in the menu argument, from which CreateEx takes it back.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    // A refusal comes before any widget exists, so only PostNcDestroy is due. It may delete this
    // object, so no member is touched afterwards.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // Style, ID and parent are read from cs rather than from the arguments, so that changes made
    // by PreCreateWindow count.
    m_dwStyle = static_cast<DWORD>(cs.style);
    if (m_dwStyle & WS_CHILD)
        m_nID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    CWnd* pParent = FromHandle(cs.hwndParent);
    QWidget* widget = CreateWidget(cs, pParent ? pParent->widget() : nullptr);
    AttachWidget(widget);
    // Must follow AttachWidget, which resets ownership to false.
    m_ownsWidget = true;
    if (cs.lpszName)
        widget->setWindowTitle(QString::fromUtf8(cs.lpszName));
    PlaceWidget(cs);

    // Only -1 aborts the creation. Without a WM_CREATE handler the result stays 0 and the window
    // is kept.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // The WM_CREATE handler may have unbound the widget, hence the test. Only child windows are
    // shown or hidden here by WS_VISIBLE; others wait for ShowWindow.
    if (m_widget && (m_dwStyle & WS_CHILD))
        m_widget->setVisible((m_dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

QWidget* CWnd::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget)
{
    return new QWidget(parentWidget);
}

void CWnd::PlaceWidget(const CREATESTRUCT& cs)
{
    // Position and size are judged separately, and CW_USEDEFAULT in either member of a pair leaves
    // that whole pair to Qt.
    if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT)
        m_widget->move(cs.x, cs.y);
    if (cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT)
        m_widget->resize(cs.cx, cs.cy);
}

BOOL CWnd::DestroyWindow()
{
    QWidget* widget = m_widget;
    if (!widget)
        return FALSE;
    // OnNcDestroy clears the ownership flag and may delete this object, so from there on only the
    // local copies are used.
    const bool owned = m_ownsWidget;
    // Has to run while m_widget is still set, since the search for descendants starts from it.
    DetachDescendants();
    widget->hide();
    OnNcDestroy();
    // The widget may be in the middle of one of its own event handlers (a menu
    // item choosing Exit), so it goes once control is back in the event loop.
    if (owned)
        widget->deleteLater();
    return TRUE;
}

void CWnd::DetachDescendants()
{
    const QList<QWidget*> children = m_widget->findChildren<QWidget*>();
    // findChildren lists a parent before its children, so going backwards unbinds the innermost
    // windows first. A child object that deletes itself leaves its widget alive, because unbinding
    // has already cleared its ownership; the pointers still to be visited therefore stay valid.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (CWnd* pChild = FromWidget(*it))
            pChild->OnNcDestroy();
    }
}

void CWnd::OnNcDestroy()
{
    // Unbinding comes first because PostNcDestroy may delete the object. Callers must not use
    // members after this method.
    AttachWidget(nullptr);
    PostNcDestroy();
}

void CWnd::PostNcDestroy()
{
    // An object with m_bAutoDelete set must have been allocated with new.
    if (m_bAutoDelete)
        delete this;
}

void CWnd::AttachWidget(QWidget* widget)
{
    QObject::disconnect(m_widgetDestroyed);
    if (m_widget)
        m_widget->setProperty(windowObjectProperty, QVariant());
    m_widget = widget;
    m_ownsWidget = false;
    // The handle is given up only on unbinding. Moving from one widget to another keeps it, so
    // handles already handed out still find this window.
    if (m_hWnd && !widget) {
        windowHandles().Remove(m_hWnd);
        m_hWnd = nullptr;
    }
    if (!widget)
        return;
    if (!m_hWnd)
        m_hWnd = windowHandles().Add(this);
    widget->setProperty(windowObjectProperty, QVariant::fromValue(static_cast<void*>(this)));
    // A widget that goes first (its parent was deleted) takes the window with it.
    m_widgetDestroyed = QObject::connect(widget, &QObject::destroyed, [this] {
        // By the time destroyed is emitted the widget is no longer a usable QWidget. Clearing the
        // pointer first keeps AttachWidget from setting a property on it.
        m_widget = nullptr;
        m_ownsWidget = false;
        OnNcDestroy();
    });
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_widget)
        return;
    for (QWidget* child : m_widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A window gets the message before its own children do.
        if (CWnd* pChild = FromWidget(child)) {
            pChild->SendMessage(message, wParam, lParam);
            pChild->SendMessageToDescendants(message, wParam, lParam);
        }
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    OnWndMsg(message, wParam, lParam, &result);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    if (message == WM_COMMAND) {
        // An unhandled command returns FALSE with a result of 0; a handled one gives 1.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    // The search goes from the object's own class towards its bases, and the first map with an
    // entry for the message decides, so a derived class's handler hides its base's.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, message, 0, 0);
        if (!pEntry)
            continue;
        switch (pEntry->nSig) {
        case AfxSig_is:
            *pResult = (this->*pEntry->pfn.pfn_is)(reinterpret_cast<LPCREATESTRUCT>(lParam));
            return TRUE;
        case AfxSig_vv:
            (this->*pEntry->pfn.pfn_vv)();
            return TRUE;
        // Width and height come packed in lParam: for 800 by 600 it is (600 << 16) | 800, so the
        // low word gives 800 and the high word 600.
        case AfxSig_vwii:
            (this->*pEntry->pfn.pfn_vwii)(static_cast<UINT>(wParam), static_cast<int>(lParam & 0xFFFF),
                                          static_cast<int>((lParam >> 16) & 0xFFFF));
            return TRUE;
        default:
            return FALSE;
        }
    }
    // Reached only when no map has an entry for WM_CLOSE, so a mapped handler replaces OnClose.
    if (message == WM_CLOSE) {
        OnClose();
        return TRUE;
    }
    return FALSE;
}

namespace {

// Asks the route whether a command is enabled right now, without running it.
class EnabledStateCmdUI : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_bEnabled = bOn;
    }
    // Starts as TRUE, so a command for which no update handler calls Enable counts as enabled.
    BOOL m_bEnabled = TRUE;
};

} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // Only the low word is the command ID: 0x1E101 gives 0xE101.
    const UINT nID = static_cast<UINT>(wParam & 0xFFFF);
    EnabledStateCmdUI state(nID);
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // A disabled command is reported as handled, though nothing ran.
    if (!state.m_bEnabled)
        return TRUE;
    return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

void CWnd::OnClose()
{
    DestroyWindow();
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_widget)
        return FALSE;
    // Read before the change, because the return value tells the earlier visibility.
    const BOOL wasVisible = m_widget->isVisible();
    showCommandOn(m_widget, nCmdShow);
    return wasVisible;
}

void CWnd::UpdateWindow()
{
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

void CWnd::Invalidate(BOOL)
{
    // update() only queues a paint, so several calls before control returns to the event loop end
    // in one repaint. UpdateWindow paints at once.
    if (m_widget)
        m_widget->update();
}

BOOL CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = RECT{0, 0, 0, 0};
    if (m_widget) {
        lpRect->right = m_widget->width();
        lpRect->bottom = m_widget->height();
    }
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    if (m_widget)
        m_widget->setWindowTitle(QString::fromUtf8(lpszString));
}

void CWnd::SetAccessibleName(LPCTSTR lpszName)
{
    const QString name = QString::fromUtf8(lpszName ? lpszName : "");
    // Setting a name notifies assistive technology, so an unchanged one is not set again.
    if (m_widget && m_widget->accessibleName() != name)
        m_widget->setAccessibleName(name);
}

void CWnd::SetAccessibleDescription(LPCTSTR lpszDescription)
{
    const QString description = QString::fromUtf8(lpszDescription ? lpszDescription : "");
    if (m_widget && m_widget->accessibleDescription() != description)
        m_widget->setAccessibleDescription(description);
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = m_widget ? CString(m_widget->windowTitle().toStdString()) : CString();
}

CWnd* CWnd::GetParent() const
{
    // Plain widgets between two windows are skipped, so the result need not belong to the direct
    // parent widget.
    for (QWidget* parent = m_widget ? m_widget->parentWidget() : nullptr; parent;
         parent = parent->parentWidget()) {
        if (CWnd* pParent = FromWidget(parent))
            return pParent;
    }
    return nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Starts at the parent, so a frame window asking for its own frame does not get itself.
    for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent()) {
        if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}
