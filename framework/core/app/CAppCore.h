#pragma once

#include <afx/core/commands/CCmdTarget.h>
#include <afx/core/strings/CString.h>

struct AfxResourceSet;

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The application as the framework's core knows it: its resources, its name,
// and the hooks through which documents and the framework ask the user. The
// window side's CWinApp derives from it. While an application object lives it
// is the current one; one made meanwhile takes over until it goes, whatever
// the order in which they go.
class CAppCore : public CCmdTarget {
    DECLARE_DYNAMIC(CAppCore)
public:
    // Without a name the application takes its resources' string AFX_IDS_APP_TITLE.
    explicit CAppCore(const AfxResourceSet* pResources = nullptr, LPCTSTR lpszAppName = nullptr);
    ~CAppCore() override;
    CAppCore(const CAppCore&) = delete;
    CAppCore& operator=(const CAppCore&) = delete;

    const AfxResourceSet& GetResourceSet() const;

    // Shows a message captioned with the application name and returns the
    // button chosen. The core has no one to ask: OK, No to a yes/no question,
    // and Cancel to a yes/no/cancel one, which keeps everything as it is.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType);
    // Asks for the name of a file to open (bOpenFileDialog) or to save under,
    // starting from fileName; false when the user cancels. The core has no one
    // to ask and cancels.
    virtual BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog);
    // Puts the file at the top of the application's recent-file list; the core
    // keeps no such list.
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // The caption of messages, the settings key and the name on what the
    // program writes.
    LPCTSTR m_pszAppName = nullptr;

private:
    const AfxResourceSet* m_pResources;
    CString m_strAppName;
};

// The current application object, or null when none lives.
CAppCore* AfxGetAppCore();

// The current application's name, empty without one.
CString AfxGetAppName();

// Every message also goes to standard error, as "<application name>: text",
// so a message shown with no one at the screen is never lost; then the
// application shows it.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);

// While one lives, messages are kept in it instead of being shown (standard
// error still gets them, unless bEcho is false: for a message that is shown
// later, on another thread): for work the user did not ask for, which tells
// its failures its own way. The innermost of nested captures on the thread
// keeps them.
class AfxMessageCapture {
public:
    explicit AfxMessageCapture(bool bEcho = true);
    ~AfxMessageCapture();
    AfxMessageCapture(const AfxMessageCapture&) = delete;
    AfxMessageCapture& operator=(const AfxMessageCapture&) = delete;

    // The last message kept; empty when there was none.
    const CString& GetText() const { return m_strText; }
    // Its MB_ type, as AfxMessageBox was given it.
    UINT GetType() const { return m_nType; }

private:
    friend int AfxMessageBox(LPCTSTR lpszText, UINT nType);
    CString m_strText;
    UINT m_nType = 0;
    bool m_bEcho;
    AfxMessageCapture* m_pOuter;
};
