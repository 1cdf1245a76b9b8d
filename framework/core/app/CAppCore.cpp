/*
 * Keeps the list of living application objects and routes names, resources and messages through
 * the last one made. AfxMessageBox gives a message to the thread's innermost capture, else to the
 * current application, and with neither falls back on a fixed answer.
 */
#include "CAppCore.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxResources.h>

#include <cstdio>
#include <vector>

IMPLEMENT_DYNAMIC(CAppCore, CCmdTarget)

namespace {

// The application objects that live, in the order they were made; the last
// one is the current one.
std::vector<CAppCore*>& liveApps()
{
    // Made on first use, so an application object defined as a global can register itself during
    // static initialisation.
    static std::vector<CAppCore*> apps;
    return apps;
}

const AfxResourceSet& noResources()
{
    static const AfxResourceSet empty;
    return empty;
}

// Each thread has captures of its own: work done off the window's thread tells
// its failures to whoever runs it, never through the application's boxes.
AfxMessageCapture*& innermostCapture()
{
    thread_local AfxMessageCapture* pCapture = nullptr;
    return pCapture;
}

int unansweredMessage(UINT nType)
{
    // The low four bits hold the button set: MB_YESNO with MB_ICONQUESTION is 0x24, which masks to
    // 4.
    switch (nType & 0x000F) {
    case MB_YESNO:
        return IDNO;
    case MB_YESNOCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

} // namespace

CAppCore::CAppCore(const AfxResourceSet* pResources, LPCTSTR lpszAppName) : m_pResources(pResources)
{
    // Comes before AfxLoadString, so this object is already the current one when its title is
    // looked up.
    liveApps().push_back(this);
    if (lpszAppName)
        m_strAppName = lpszAppName;
    else
        AfxLoadString(AFX_IDS_APP_TITLE, m_strAppName);
    // Points into m_strAppName, which must not change while this pointer is in use.
    m_pszAppName = m_strAppName.GetString();
}

CAppCore::~CAppCore()
{
    // Erased by value, not popped, as objects may go in any order.
    std::erase(liveApps(), this);
}

const AfxResourceSet& CAppCore::GetResourceSet() const
{
    return m_pResources ? *m_pResources : noResources();
}

int CAppCore::DoMessageBox(LPCTSTR, UINT nType)
{
    return unansweredMessage(nType);
}

BOOL CAppCore::DoPromptFileName(CString&, BOOL)
{
    return FALSE;
}

void CAppCore::AddToRecentFileList(LPCTSTR) {}

CAppCore* AfxGetAppCore()
{
    const std::vector<CAppCore*>& apps = liveApps();
    return apps.empty() ? nullptr : apps.back();
}

CString AfxGetAppName()
{
    const CAppCore* pApp = AfxGetAppCore();
    return pApp && pApp->m_pszAppName ? CString(pApp->m_pszAppName) : CString();
}

const AfxResourceSet& AfxGetResourceSet()
{
    const CAppCore* pApp = AfxGetAppCore();
    return pApp ? pApp->GetResourceSet() : noResources();
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType)
{
    AfxMessageCapture* pCapture = innermostCapture();
    if (!pCapture || pCapture->m_bEcho) {
        const CString name = AfxGetAppName();
        if (name.IsEmpty())
            std::fprintf(stderr, "%s\n", lpszText);
        else
            std::fprintf(stderr, "%s: %s\n", name.GetString(), lpszText);
        std::fflush(stderr);
    }
    // A captured message never reaches the application, and a later one replaces it.
    if (pCapture) {
        pCapture->m_strText = lpszText;
        pCapture->m_nType = nType;
        return unansweredMessage(nType);
    }
    CAppCore* pApp = AfxGetAppCore();
    return pApp ? pApp->DoMessageBox(lpszText, nType) : unansweredMessage(nType);
}

AfxMessageCapture::AfxMessageCapture(bool bEcho) : m_bEcho(bEcho), m_pOuter(innermostCapture())
{
    // Captures link into a stack through m_pOuter, so they must end in reverse order, on the
    // thread that made them.
    innermostCapture() = this;
}

AfxMessageCapture::~AfxMessageCapture()
{
    innermostCapture() = m_pOuter;
}
