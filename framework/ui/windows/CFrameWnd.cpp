/*
 * Runs a frame window around a view: it builds the window and its menus, routes commands, docks
 * and finds control bars, keeps the title and status text current, and swaps the view for a print
 * preview and back. LoadFrame hands the resource id to CreateEx as the menu handle; CreateWidget
 * reads it back to make the window, m_actions and the menu bar, and OnCreate makes the view the
 * context asks for. Command routing, the title and closing go by the active view, through which
 * the frame reaches its document. Control bars are found each time by walking the window's child
 * widgets.
 */
#include "CFrameWnd.h"

#include <afx/core/commands/CCmdUI.h>
#include <afx/core/documents/CDocument.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxResources.h>
#include <afx/ui/app/CWinApp.h>
#include <afx/ui/bars/CControlBar.h>
#include <afx/ui/bars/CStatusBar.h>
#include <afx/ui/bars/LockKeys.h>
#include <afx/ui/bars/MessageStatusBar.h>
#include <afx/ui/menus/AfxKeySequence.h>
#include <afx/ui/menus/AfxMenuBuilder.h>
#include <afx/ui/menus/CommandActions.h>
#include <afx/ui/menus/MenuBarKeys.h>
#include <afx/ui/printing/CPreviewView.h>
#include <afx/ui/printing/CPrintPreviewState.h>
#include <afx/ui/windows/AfxImages.h>
#include <afx/ui/windows/CView.h>
#include <afx/ui/windows/FrameWindow.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_COMMAND_EX_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {

// Gives 0 for an id that is no dock bar, which DockControlBar takes as leave to choose the edge
// from the bar's own style.
DWORD edgeOfDockBar(UINT nDockBarID)
{
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    default:
        return 0;
    }
}

} // namespace

CFrameWnd::CFrameWnd()
{
    m_bAutoDelete = TRUE;
}

CFrameWnd::~CFrameWnd() = default;

FrameWindow* CFrameWnd::frameWindow() const
{
    // The cast is unchecked: it relies on CreateWidget having made the window, so an override must
    // return a FrameWindow too. Without a window the result is null.
    return static_cast<FrameWindow*>(widget());
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    // The window title is the first field of the document string.
    CString documentString;
    if (AfxLoadString(nIDResource, documentString))
        AfxExtractSubString(m_strTitle, documentString, 0);
    // The menu is checked before anything is created, because CreateWidget builds the menu bar
    // without reporting failure.
    const AfxMenuResource* pMenu = AfxFindMenu(nIDResource);
    if (!pMenu || !AfxParseMenu(pMenu->items)) {
        // No window was created, so the last step of a frame's end is run by hand; if this frame
        // is the application's main window, that also ends the run.
        PostNcDestroy();
        return FALSE;
    }
    if (!CreateEx(0, nullptr, m_strTitle, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nIDResource)), pContext))
        return FALSE;
    // This has to follow CreateEx, since m_actions does not exist until CreateWidget has run.
    if (const AfxAcceleratorResource* pAccelerators = AfxFindAccelerators(nIDResource))
        m_actions->setAccelerators(*pAccelerators);
    // A frame made with a context gets this message from InitialUpdateFrame instead.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE);
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

QWidget* CFrameWnd::CreateWidget(const CREATESTRUCT& cs, QWidget*)
{
    auto* window = new FrameWindow;
    // The actions come before the menu bar, whose items are fetched from them by command id.
    m_actions = std::make_unique<CommandActions>(this, window);
    const UINT nIDResource = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    AfxBuildMenuBar(window->menuBar(), nIDResource, [this](UINT nID) { return m_actions->action(nID); });
    AfxEnableMenuBarKeys(window->menuBar());
    // A pop-up's items are brought up to date each time it opens.
    for (QMenu* popup : window->menuBar()->findChildren<QMenu*>()) {
        // The search for menus is recursive, so submenus are connected as well. The connection
        // ends with its popup, but the lambda holds the frame, which must therefore outlive its
        // menus.
        QObject::connect(popup, &QMenu::aboutToShow, popup,
                         [this, popup] { m_actions->updateMenu(popup, this); });
    }
    const QIcon icon = AfxLoadIcon(nIDResource);
    if (!icon.isNull())
        window->setWindowIcon(icon);
    return window;
}

void CFrameWnd::PlaceWidget(const CREATESTRUCT& cs)
{
    // A position counts only when both coordinates are given; one alone leaves the placing to the
    // system.
    if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT)
        widget()->move(cs.x, cs.y);
    // A size given on the command line wins over the frame's own first size.
    CWinApp* pApp = AfxGetApp();
    const AfxToolkitWindowSize given = pApp ? pApp->TakeToolkitWindowSize() : AfxToolkitWindowSize();
    if (cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT)
        frameWindow()->setOuterSize(QSize(cs.cx, cs.cy), given.cx >= 0, given.cy >= 0);
    // A negative size means that dimension was not given: with 800 and -1 the width becomes 800
    // and the height stays as it is now. This comes after setOuterSize so that it has the last
    // word.
    if (!given.IsEmpty())
        widget()->resize(given.cx >= 0 ? given.cx : widget()->width(),
                         given.cy >= 0 ? given.cy : widget()->height());
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    // By the convention of WM_CREATE handlers, -1 makes the creation fail and 0 lets it go on.
    return OnCreateClient(lpCreateStruct, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a context or a view class is valid: it is created with no view.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    // An object of a class that is no window is deleted here, as nobody else has it yet; deleting
    // null, when none was created, does nothing.
    auto* pView = dynamic_cast<CWnd*>(pObject);
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    frameWindow()->setCentralWidget(pView->widget());
    return pView;
}

CView* CFrameWnd::GetActiveView() const
{
    // The active view is remembered as its widget and mapped back to its CView here, so the result
    // is null when the widget no longer leads to one.
    return dynamic_cast<CView*>(CWnd::FromWidget(m_activeView.data()));
}

void CFrameWnd::SetActiveView(CView* pViewNew)
{
    m_activeView = pViewNew ? pViewNew->widget() : nullptr;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    // A view made active earlier is kept; otherwise the central one is chosen. This comes first
    // because the title below takes its document from the active view.
    if (!GetActiveView() && frameWindow()) {
        if (auto* pView = dynamic_cast<CView*>(CWnd::FromWidget(frameWindow()->centralWidget())))
            SetActiveView(pView);
    }
    SendMessageToDescendants(WM_INITIALUPDATE);
    OnUpdateFrameTitle(TRUE);
    // The window is only brought to the front here: one that is still hidden stays hidden,
    // whatever bMakeVisible says.
    if (bMakeVisible && IsWindowVisible()) {
        widget()->raise();
        widget()->activateWindow();
    }
}

namespace {

// Qt shows the window title's "[*]" as the mark of changes, and "[*][*]" as
// "[*]": a name that holds the placeholder is shown as it is.
CString withoutPlaceholder(const CString& text)
{
    std::string escaped = text.str();
    // The search resumes 6 characters on, past the inserted placeholder and the one it escapes, or
    // it would find the same one for ever. "a[*]b" becomes "a[*][*]b".
    for (size_t at = escaped.find("[*]"); at != std::string::npos; at = escaped.find("[*]", at + 6))
        escaped.insert(at, "[*]");
    return CString(escaped);
}

} // namespace

// Builds "document - frame" for a frame with FWS_ADDTOTITLE and an active document, otherwise the
// frame's title alone. It runs at every idle update, so the window is touched only where something
// differs.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CString title = withoutPlaceholder(m_strTitle);
    CDocument* pDoc = GetActiveDocument();
    const bool bNamesDocument = bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pDoc;
    const bool bModified = bNamesDocument && pDoc->IsModified();
    // This single placeholder is the real one, where Qt puts its mark; those within the two names
    // have been doubled.
    if (bNamesDocument)
        title = withoutPlaceholder(pDoc->GetTitle()) + (bModified ? "[*]" : "") + " - " + title;
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
    // The flag follows the title, because Qt warns when a window is marked modified while its
    // title has no placeholder.
    if (widget() && widget()->isWindowModified() != bModified)
        widget()->setWindowModified(bModified);
}

// Offers a command to the active view, then the frame, then the application. The first to return
// TRUE ends the search, so a view's handler takes precedence over the frame's for the same id.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    // Other style bits are dropped, so that DockControlBar can mask edges with this value
    // directly. Bars that exist already are told of the change below; without a window it is just
    // stored.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    if (!widget())
        return;
    for (QWidget* child : widget()->findChildren<QWidget*>()) {
        if (auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromWidget(child)))
            pBar->OnDockingChanged();
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    DWORD edge = edgeOfDockBar(nDockBarID);
    if (!edge) {
        // Without a known dock bar the first edge in the bar's style decides, in this order: a bar
        // with CBRS_ALIGN_ANY goes to the top.
        for (DWORD candidate : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
            if (pBar->GetStyle() & candidate) {
                edge = candidate;
                break;
            }
        }
    }
    // The edge must be allowed by the frame and by the bar. The top edge, 0x2000, against a bar
    // that takes left and right, 0x5000, leaves 0, and the bar stays where it is.
    if (edge & m_dwDockStyle & pBar->GetDockingEdges())
        pBar->DockOnEdge(edge);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    if (!widget())
        return nullptr;
    // The search covers nested widgets and hidden bars too, which is how a bar that was switched
    // off can be found and shown again.
    for (QWidget* child : widget()->findChildren<QWidget*>()) {
        auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromWidget(child));
        if (pBar && pBar->GetDlgCtrlID() == static_cast<int>(nID))
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (pBar->widget())
        pBar->widget()->setVisible(bShow != FALSE);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // FALSE reports the command as not handled, so that routing can go on when the frame has no
    // such bar.
    if (!pBar)
        return FALSE;
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && pBar->IsVisible());
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(AfxLockKeyIsOn(pCmdUI->m_nID));
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // The check covers m_actions as well, which CreateWidget makes together with the window.
    // Pop-up menus are not refreshed here but when they open.
    if (!widget())
        return;
    OnUpdateFrameTitle(TRUE);
    m_actions->updateKeyed(this);
    for (QWidget* child : widget()->findChildren<QWidget*>()) {
        if (auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromWidget(child)))
            pBar->OnUpdateCmdUI(this, TRUE);
    }
}

namespace {

QStatusBar* statusBarOf(const CFrameWnd& frame)
{
    // Without a status bar the result is null; the message methods below then do nothing, and
    // GetMessageText gives an empty string.
    auto* pBar = dynamic_cast<CStatusBar*>(frame.GetControlBar(AFX_IDW_STATUS_BAR));
    return pBar ? pBar->statusBar() : nullptr;
}

} // namespace

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SetMessageText("", lpszText);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszName, LPCTSTR lpszSaid)
{
    const QString name = QString::fromUtf8(lpszName ? lpszName : "");
    const QString said = QString::fromUtf8(lpszSaid ? lpszSaid : "");
    QStatusBar* bar = statusBarOf(*this);
    if (auto* messageBar = qobject_cast<MessageStatusBar*>(bar))
        messageBar->showStandingMessage(name, said);
    else if (bar)
        bar->showMessage(name.isEmpty() ? said : name + ' ' + said);
}

// On a plain status bar the text is cleared only while it is exactly what is shown, so a message
// that has replaced it stays.
void CFrameWnd::TakeBackMessageText(LPCTSTR lpszText)
{
    const QString text = QString::fromUtf8(lpszText ? lpszText : "");
    QStatusBar* bar = statusBarOf(*this);
    if (auto* messageBar = qobject_cast<MessageStatusBar*>(bar))
        messageBar->takeBackStandingMessage(QString(), text);
    else if (bar && bar->currentMessage() == text)
        bar->clearMessage();
}

CString CFrameWnd::GetMessageText() const
{
    QStatusBar* bar = statusBarOf(*this);
    return bar ? CString(bar->currentMessage().toStdString()) : CString();
}

void CFrameWnd::OnDropFiles(const std::vector<CString>& paths)
{
    CWinApp* pApp = AfxGetApp();
    // The question about unsaved documents is asked once, before the first file is opened; a
    // refusal drops the whole list.
    if (!pApp || paths.empty() || !pApp->SaveAllModified())
        return;
    for (const CString& path : paths)
        pApp->OpenDocumentFileAsked(path);
}

void CFrameWnd::OnClose()
{
    // In print preview, Close ends the preview rather than the window.
    if (auto* pPreview = dynamic_cast<CPreviewView*>(GetActiveView())) {
        pPreview->OnPreviewClose();
        return;
    }
    // The main window's end is the run's: every document is asked about;
    // another frame asks about its own.
    CWinApp* pApp = AfxGetApp();
    // A refused save leaves the window open, since DestroyWindow is reached only after the
    // question has been settled.
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pApp->SaveAllModified())
            return;
    } else if (CDocument* pDoc = GetActiveDocument(); pDoc && !pDoc->SaveModified()) {
        return;
    }
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this) {
        // The pointer is cleared before quitting, so that the application does not keep the
        // address of a frame that is ending.
        pApp->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    CWnd::PostNcDestroy();
}

// The same pState must be passed for entering and leaving: the first call records in it what the
// second puts back. pPreviewView must already have its widget on entering.
void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    FrameWindow* window = frameWindow();
    if (!window)
        return;
    if (bPreview) {
        pState->pViewActiveOld = GetActiveView();
        for (QWidget* child : window->findChildren<QWidget*>()) {
            auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromWidget(child));
            // The status bar stays for the preview. Bars already hidden are not recorded, or
            // leaving the preview would show bars the user had switched off.
            if (!pBar || pBar->GetDlgCtrlID() == static_cast<int>(AFX_IDW_STATUS_BAR) || !pBar->IsVisible())
                continue;
            pState->hiddenBars.push_back(static_cast<UINT>(pBar->GetDlgCtrlID()));
            ShowControlBar(pBar, FALSE, FALSE);
        }
        // The view stays a child of the frame while it waits, so that it goes
        // with the frame should the frame close during the preview.
        QWidget* view = window->takeCentralWidget();
        // The view has been taken out of the window, not replaced in place, because
        // setCentralWidget deletes the widget it replaces.
        if (view) {
            view->hide();
            view->setParent(window);
        }
        pState->viewWidget = view;
        window->setCentralWidget(pState->pPreviewView->widget());
        pState->pPreviewView->widget()->show();
        pState->pPreviewView->widget()->setFocus();
        SetActiveView(pState->pPreviewView);
        return;
    }

    // The preview is taken out for the same reason: putting the view back over it would delete it.
    // It stays a hidden child of the window.
    if (QWidget* preview = window->takeCentralWidget()) {
        preview->hide();
        preview->setParent(window);
    }
    // viewWidget is a QPointer and turns null if the view was destroyed during the preview; the
    // centre is then left empty.
    if (pState->viewWidget) {
        window->setCentralWidget(pState->viewWidget);
        pState->viewWidget->show();
        pState->viewWidget->setFocus();
    }
    for (UINT nID : pState->hiddenBars) {
        // Bars were recorded by id, so one that has gone in the meantime is simply skipped.
        if (CControlBar* pBar = GetControlBar(nID))
            ShowControlBar(pBar, TRUE, FALSE);
    }
    // Emptied so that the next preview with this state starts a fresh list.
    pState->hiddenBars.clear();
    SetActiveView(pState->pViewActiveOld);
}

BOOL CFrameWnd::DestroyWindow()
{
    // A preview is ended before the window goes, also when the frame is destroyed without passing
    // through OnClose.
    if (auto* pPreview = dynamic_cast<CPreviewView*>(GetActiveView()))
        pPreview->OnPreviewClose();
    return CWnd::DestroyWindow();
}
