#pragma once

#include <afx/ui/windows/CWnd.h>

#include <QPointer>

#include <memory>
#include <vector>

class CCmdUI;
class CControlBar;
class CDocument;
class CView;
class CommandActions;
class FrameWindow;
struct CPrintPreviewState;

// A top-level window with a menu bar, keys, an icon and a title from one
// resource id, control bars docked around the view that fills its client area.
// Commands it receives go to the active view, the view's document, the frame and
// then the application.
class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from the menu, accelerator table, icon and document
    // string of nIDResource. Fails without a menu resource; on failure the
    // object has been through PostNcDestroy and is gone.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A print preview still shown ends first, so its job ends while the view is there.
    BOOL DestroyWindow() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew);
    virtual CDocument* GetActiveDocument();
    // After a document was made or opened: the views' OnInitialUpdate, the title,
    // and, when bMakeVisible and the window is shown, the window brought forward.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // "<document> - <title>" with FWS_ADDTOTITLE, otherwise the title alone;
    // while the document has changes Qt marks them after its name ("[*]").
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    // The edges (CBRS_ALIGN_*) on which the frame takes docked bars.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingEdges() const { return m_dwDockStyle; }
    // Docks the bar on the edge its style names, or on the dock bar nDockBarID names.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    CControlBar* GetControlBar(UINT nID) const;
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // What the application's idle time does for the frame: title, key and
    // toolbar commands, control bars.
    virtual void OnIdleUpdateCmdUI();
    // Shows lpszText in the status bar's message pane until another message
    // text replaces it; a prompt shows over it meanwhile and it comes back
    // after. An empty text brings the idle message back.
    void SetMessageText(LPCTSTR lpszText);
    // The same for a message about something named: the name, a blank, then
    // what is said of it. Where the pane is too narrow, the name is cut short
    // first, then the end of what is said.
    void SetMessageText(LPCTSTR lpszName, LPCTSTR lpszSaid);
    // Takes the message lpszText away again, as an empty text would, when it
    // is still the frame's message; a message given since stays. A prompt
    // showing meanwhile stays until it goes.
    void TakeBackMessageText(LPCTSTR lpszText);
    // What the message pane shows in place of the idle message; empty when nothing.
    CString GetMessageText() const;

    // Opens each dropped file as File Open would, once the document they
    // replace has been asked about its changes.
    virtual void OnDropFiles(const std::vector<CString>& paths);

    // Print preview: entering, the preview window named in pState takes the
    // active view's place and becomes the active view, and every control bar but
    // the status bar gives way; leaving, the view and the bars come back as they
    // were. pState keeps what is to be put back.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

    // The actions that carry the frame's commands and keys, and the Qt window
    // the frame is made of.
    CommandActions& commandActions() const { return *m_actions; }
    FrameWindow* frameWindow() const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    // Closing asks about changes first: the main window about every
    // document's (CWinApp::SaveAllModified), another frame about its own.
    void OnClose() override;
    void PostNcDestroy() override;
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void PlaceWidget(const CREATESTRUCT& cs) override;

    CString m_strTitle;
    UINT m_nIDHelp = 0;

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CommandActions> m_actions;
    QPointer<QWidget> m_activeView;
    DWORD m_dwDockStyle = 0;
};
