/*
 * Implements the small application that the framework tests run. InitInstance registers a template
 * that ties document, frame and view together, then lets the command line open or create the
 * document. Each of the four classes has a command of its own and also handles ID_TEST_SHARED; the
 * handlers add their names to routeLog, which shows where a command ended up.
 */
#include "TestApplication.h"

#include "TestResources.h"

#include <afx/core/files/CArchive.h>
#include <afx/ui/app/CCommandLineInfo.h>
#include <afx/ui/app/CSingleDocTemplate.h>

std::vector<std::string>& routeLog()
{
    // One log for the whole process, made on first use; its entries outlive a single application.
    static std::vector<std::string> log;
    return log;
}

IMPLEMENT_DYNCREATE(TestDocument, CDocument)

BEGIN_MESSAGE_MAP(TestDocument, CDocument)
ON_COMMAND(ID_TEST_DOCUMENT, OnDocumentCommand)
ON_COMMAND(ID_TEST_SHARED, OnSharedCommand)
END_MESSAGE_MAP()

BOOL TestDocument::OnNewDocument()
{
    ++m_nNewDocuments;
    return CDocument::OnNewDocument();
}

BOOL TestDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    // Runs before the path is recorded and the base class opens the file, so a test can step in
    // ahead of the reading.
    if (s_beforeOpening)
        s_beforeOpening(lpszPathName);
    m_openedPaths.emplace_back(lpszPathName);
    return CDocument::OnOpenDocument(lpszPathName);
}

BOOL TestDocument::TakeContentsOf(CDocument& opened)
{
    auto* pOpened = dynamic_cast<TestDocument*>(&opened);
    if (!pOpened)
        return FALSE;
    m_strText = pOpened->m_strText;
    // Appended rather than assigned, so the paths this document had already recorded stay in
    // front.
    m_openedPaths.insert(m_openedPaths.end(), pOpened->m_openedPaths.begin(), pOpened->m_openedPaths.end());
    return TRUE;
}

// Loading appends, so the text has to be empty beforehand, which DeleteContents sees to. A file of
// 10000 bytes arrives as 4096, 4096 and 1808, and the read that returns 0 ends the loop.
void TestDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.Write(m_strText.data(), static_cast<UINT>(m_strText.size()));
        return;
    }
    char buffer[4096];
    for (UINT count; (count = ar.Read(buffer, sizeof buffer)) > 0;)
        m_strText.append(buffer, count);
}

IMPLEMENT_DYNCREATE(TestView, CView)

BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(ID_TEST_VIEW, OnViewCommand)
ON_COMMAND(ID_TEST_SHARED, OnSharedCommand)
END_MESSAGE_MAP()

void TestView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    ++m_nUpdates;
    CView::OnUpdate(pSender, lHint, pHint);
}

IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_TEST_FRAME, OnFrameCommand)
ON_COMMAND(ID_TEST_SHARED, OnSharedCommand)
END_MESSAGE_MAP()

BOOL TestFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.cx = 640;
    cs.cy = 480;
    return TRUE;
}

int TestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 makes the creation of the window fail, here and for either bar.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                CBRS_SIZE_DYNAMIC) ||
        !m_toolBar.LoadToolBar(IDR_TESTWINDOW))
        return -1;
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(testIndicators, 4))
        return -1;
    // Both the bar and the frame have to allow docking before the bar is docked.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
}

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_TEST_APP, OnAppCommand)
ON_COMMAND(ID_TEST_SHARED, OnSharedCommand)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

BOOL TestApp::InitInstance()
{
    // Set before the profile settings are loaded, since it decides where they are kept.
    SetRegistryKey("Test Applications");
    LoadStdProfileSettings(4);
    // Uses m_pViewClass as it is now, so another view class has to be set before start-up.
    m_pTemplate = new CSingleDocTemplate(IDR_TESTWINDOW, RUNTIME_CLASS(TestDocument),
                                         RUNTIME_CLASS(TestFrame), m_pViewClass);
    AddDocTemplate(m_pTemplate);
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // The main window exists only after the shell command has succeeded, hence the early return
    // above.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}
