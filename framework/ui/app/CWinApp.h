#pragma once

#include <afx/core/app/CAppCore.h>
#include <afx/core/files/AfxProfileText.h>
#include <afx/core/strings/CString.h>
#include <afx/ui/app/AfxFileDialog.h>
#include <afx/ui/app/AfxToolkitOptions.h>
#include <afx/ui/printing/AfxPrintingState.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AfxSessionEnd;
class AfxTerminationRequests;
class CCmdUI;
class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;
class QApplication;
struct AfxPrintDialogRequest;

// The application: start-up (InitInstance), the message loop until the main
// window closes, the settings kept for the user, the document templates, and
// the commands New, Open, Print Setup, the recent files and Exit. Its hooks
// put up Qt's message box and file dialogs over the main window, when there is
// a screen to show them on.
class CWinApp : public CAppCore {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name the application takes its resources' string AFX_IDS_APP_TITLE.
    explicit CWinApp(const AfxResourceSet* pResources = nullptr, LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType) override;
    BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog) override;
    // What a user can do instead when a window is asked for with no display to
    // open it on, said after the framework's line; the framework has nothing
    // to offer.
    virtual CString GetNoDisplayAdvice();
    // The types the Open or Save As dialog lists after All Files, its default.
    // The framework knows none.
    virtual std::vector<AfxFileFilter> GetFileFilters(BOOL bOpenFileDialog);
    // Shows a printer dialog (File Print's or Print Setup's); true when the
    // user accepted it. The default shows Qt's print dialog.
    virtual BOOL DoPrintDialog(const AfxPrintDialogRequest& request);

    virtual BOOL InitInstance();
    // Runs the message loop until the main window has closed, then ExitInstance.
    virtual int Run();
    // Saves the settings; returns the program's exit status.
    virtual int ExitInstance();
    // The framework's idle time: the main frame brings its bars and keys up to date.
    virtual BOOL OnIdle(LONG lCount);

    // The settings go under this key (an organisation) and the application name.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // Makes the recent-file list of at most nMaxMRU entries. It is read from
    // the settings only by a command that opens a document (the window, a
    // print request), when that command starts.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // The settings file is read the first time a setting is asked for, and
    // only when it is a regular file of at most AFX_LARGEST_SETTINGS_FILE
    // (AfxReadSettingsFile); otherwise the settings are empty, and the
    // reason is told once, as for a list that cannot be kept.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr) const;
    // A null value removes the entry. Each write takes the file as it is now,
    // changes that entry alone and puts the whole file in its place.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // The same for several entries of one section, in one replace of the file.
    BOOL WriteProfileEntries(LPCTSTR lpszSection,
                             const std::vector<std::pair<CString, std::optional<CString>>>& entries);
    // The settings file: an INI file under the user's XDG config folder, in
    // the form Qt's QSettings gives it (AfxProfileText).
    CString GetProfileFileName() const;

    // The application owns the template from here on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    // Opens the file through the first template, once the document it
    // replaces has been asked about its changes (SaveAllModified); it then
    // heads the recent-file list. Null when the user keeps the document or the
    // open fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // The same open for a caller that has asked already, so that a No is not
    // asked again.
    CDocument* OpenDocumentFileAsked(LPCTSTR lpszFileName);
    // Asks every document with changes whether to save them; false when the
    // user keeps one as it is (CDocument::SaveModified).
    virtual BOOL SaveAllModified();
    // The desktop session is ending and the session manager asks for the
    // user's data to be kept (Qt's commit-data request): the settings are
    // saved, and a document with changes is asked about when the session
    // manager lets the program ask; a Cancel then asks it to stop the end.
    void OnCommitDataRequest(AfxSessionEnd& session);
    void AddToRecentFileList(LPCTSTR lpszPathName) override;
    // Whether a document opened from a file follows it: reads it again through
    // its open step whenever the file changes. The framework's answer is no.
    virtual BOOL FollowsDocumentFiles();
    void CloseAllDocuments(BOOL bEndSession);

    // Reads the command line, once, into rCmdInfo; Qt's options on it are
    // kept for the QApplication a window or a print request makes.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Does what the command line asks; a window or a print request starts the
    // window system first. False ends the program; the exit status is then
    // that of the command (0 for --version and --help, 2 for a usage error,
    // the print job's for a print request, the program's own command's) or 1.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Accepted for the dialogs' looks; there is nothing to enable on this platform.
    BOOL Enable3dControls() { return TRUE; }

    // The commands of the application's map. They are public so that the maps of
    // derived applications can name them.
    void OnFileNew();
    // Shows the Open dialog in the folder of GetOpenDialogFolder.
    void OnFileOpen();
    // Where File Open starts: the folder of the file shown, or with none the
    // folder of the file last chosen in a file dialog during this run, or
    // with none either empty, the working folder. Nothing of it is kept
    // between runs.
    CString GetOpenDialogFolder();
    // Shows the print dialog as printer setup, to change the current printer.
    void OnFilePrintSetup();
    void OnAppExit();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // The current printer and the print request of the run, which the views
    // print through.
    AfxPrintingState& printing() { return m_printing; }

    // The program's arguments, its name first; they must outlive the run, as
    // main's do.
    void SetArguments(int argc, char** argv);
    // The window size Qt's geometry option on the command line gives the first
    // window shown, once: later calls give none, as Qt applies it only once.
    AfxToolkitWindowSize TakeToolkitWindowSize() { return std::exchange(m_toolkitWindowSize, {}); }
    // The exit status when start-up ends the program.
    int StartUpExitCode() const { return m_startUpExitCode.value_or(1); }

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

protected:
    // A termination signal closes the main window at once, with no question
    // about changes; an open modal dialog is closed first.
    void CloseOnRequest(int nRoundsLeft = 20);

    DECLARE_MESSAGE_MAP()

private:
    friend void AfxWinTerm();
    CDocTemplate* FirstTemplate() const;
    // Makes the QApplication a window or a print request needs, unless there
    // is one; a print request with no display prints offscreen. False when a
    // window is asked for and there is no display to open it on.
    BOOL StartWindowSystem(BOOL bPrinting);
    // "APP: cannot open a window: no display." and the application's advice,
    // on standard error; the start-up then ends with status 1.
    BOOL ReportNoDisplay();
    // Reads the recent-file list from the settings, once a run.
    void ReadRecentFileList();
    // Says once, on standard error and in the status bar while the window
    // shows (or as soon as it shows), that the recent-file list is not kept.
    void TellProfileProblem(const CString& reason) const;
    // The settings as read from the file, once.
    const AfxProfileText& Profile() const;

    CString m_strRegistryKey;
    mutable std::optional<AfxProfileText> m_profile;
    mutable bool m_bProfileProblemTold = false;
    // What is to show in the status bar once the window shows.
    mutable CString m_strProfileNotice;
    bool m_bRecentFileListRead = false;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<CString> m_arguments;
    int m_argc = 0;
    char** m_argv = nullptr;
    // The program's name and Qt's options, the arguments the QApplication
    // reads; they live as long as it does.
    std::vector<std::string> m_toolkitArguments;
    std::vector<char*> m_toolkitArgv;
    int m_toolkitArgc = 0;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<AfxTerminationRequests> m_terminationRequests;
    std::optional<int> m_startUpExitCode;
    // A termination signal came while the start-up's file was read.
    bool m_bEndRequested = false;
    AfxPrintingState m_printing;
    CString m_strLastDialogFolder;
    AfxToolkitWindowSize m_toolkitWindowSize;
};

CWinApp* AfxGetApp();

// Accepted for dialogs that host ActiveX controls; none exist on this platform.
void AfxEnableControlContainer();

// Ends the message loop with that status once control is back in it.
void AfxPostQuitMessage(int nExitCode);

// The framework's start: takes the arguments and connects the idle time when
// a QApplication exists.
BOOL AfxWinInit(CWinApp* pApp, int argc, char** argv);
// The framework's end of a run: the main window destroyed, documents and
// templates gone, the settings saved; the application object can start again.
void AfxWinTerm();
// The whole program: AfxWinInit, InitInstance, Run, with a run that could not
// write its standard output or error ending in failure
// (AfxFailOnUnwritableStandardStreams). A QApplication is made only
// when the command line asks for a window or a print.
int AfxWinMain(int argc, char** argv);
