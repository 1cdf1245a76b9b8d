#pragma once

#include "AnsweringWinApp.h"

#include <afx/core/documents/CDocument.h>
#include <afx/ui/app/CWinApp.h>
#include <afx/ui/bars/CStatusBar.h>
#include <afx/ui/bars/CToolBar.h>
#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/CView.h>

#include <functional>
#include <string>
#include <vector>

// Commands that only these test classes take, one per place on the route, and
// one that several of them take.
inline constexpr UINT ID_TEST_VIEW = 0x8001;
inline constexpr UINT ID_TEST_DOCUMENT = 0x8002;
inline constexpr UINT ID_TEST_FRAME = 0x8003;
inline constexpr UINT ID_TEST_APP = 0x8004;
inline constexpr UINT ID_TEST_SHARED = 0x8005;

// Who handled which command, in order.
std::vector<std::string>& routeLog();

class TestDocument : public CDocument {
    DECLARE_DYNCREATE(TestDocument)
public:
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Takes the text and the opened paths too, so every open step is counted.
    BOOL TakeContentsOf(CDocument& opened) override;
    BOOL HasContents() const override { return !m_strText.empty(); }
    void DeleteContents() override { m_strText.clear(); }
    // The document is its file's text, loaded and stored whole.
    void Serialize(CArchive& ar) override;
    std::string m_strText;
    int m_nNewDocuments = 0;
    // The paths OnOpenDocument was called with, in order.
    std::vector<std::string> m_openedPaths;
    // Runs first in every open step, on the thread that reads, when set.
    static inline std::function<void(LPCTSTR lpszPathName)> s_beforeOpening;

protected:
    void OnDocumentCommand() { routeLog().push_back("document"); }
    void OnSharedCommand() { routeLog().push_back("document shared"); }
    DECLARE_MESSAGE_MAP()
};

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    int m_nUpdates = 0;

protected:
    void OnViewCommand() { routeLog().push_back("view"); }
    void OnSharedCommand() { routeLog().push_back("view shared"); }
    DECLARE_MESSAGE_MAP()
};

// A frame with a toolbar and a status bar made as the program's main frame makes them.
class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CStatusBar m_statusBar;
    CToolBar m_toolBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnFrameCommand() { routeLog().push_back("frame"); }
    void OnSharedCommand() { routeLog().push_back("frame shared"); }
    DECLARE_MESSAGE_MAP()
};

class CSingleDocTemplate;

class TestApp : public AnsweringWinApp<CWinApp> {
public:
    using AnsweringWinApp<CWinApp>::AnsweringWinApp;
    BOOL InitInstance() override;
    BOOL FollowsDocumentFiles() override { return s_bFollowsDocumentFiles; }
    // What a termination signal does, called as the signal's notifier calls it.
    using CWinApp::CloseOnRequest;
    // The view the template makes.
    const CRuntimeClass* m_pViewClass = RUNTIME_CLASS(TestView);
    CSingleDocTemplate* m_pTemplate = nullptr;
    // Whether the documents of the applications started from now on follow their files.
    static inline BOOL s_bFollowsDocumentFiles = FALSE;

protected:
    void OnAppCommand() { routeLog().push_back("app"); }
    void OnSharedCommand() { routeLog().push_back("app shared"); }
    DECLARE_MESSAGE_MAP()
};

inline constexpr UINT testIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                          ID_INDICATOR_SCRL};
