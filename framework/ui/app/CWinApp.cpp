/*
 * Carries a program from its command line to its exit code. AfxWinMain stores the arguments and
 * calls InitInstance, then either runs Qt's event loop or takes the exit code that the start-up
 * left. ProcessShellCommand turns a parsed command line into a window, a print job or a line of
 * output, and starts Qt just for the commands that need it. The file commands share one path
 * through the first document template, with the question about changes asked before it. Settings
 * are read on first use, and AfxWinTerm takes everything down in an order that lets windows go
 * before Qt does.
 */
#include "CWinApp.h"

#include <afx/core/commands/CCmdUI.h>
#include <afx/core/documents/CDocument.h>
#include <afx/core/files/AfxAbsolutePath.h>
#include <afx/core/files/AfxSettingsFile.h>
#include <afx/core/files/AfxStandardStreams.h>
#include <afx/core/files/AfxWriteProblem.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxResources.h>
#include <afx/core/strings/AfxQuotedName.h>
#include <afx/ui/app/AfxFileDialog.h>
#include <afx/ui/app/AfxHeadlessSession.h>
#include <afx/ui/app/AfxSessionEnd.h>
#include <afx/ui/app/AfxTerminationRequests.h>
#include <afx/ui/app/AfxToolkitOptions.h>
#include <afx/ui/app/CCommandLineInfo.h>
#include <afx/ui/app/CDocTemplate.h>
#include <afx/ui/app/CRecentFileList.h>
#include <afx/ui/app/DocumentOpening.h>
#include <afx/ui/dialogs/ModalBoxActions.h>
#include <afx/ui/printing/AfxPrintDialog.h>
#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/CWnd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CWinApp, CAppCore)

BEGIN_MESSAGE_MAP(CWinApp, CAppCore)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// One connection for the whole program, shared by connectToQt, which replaces it, and AfxWinTerm,
// which ends it.
QMetaObject::Connection& idleConnection()
{
    static QMetaObject::Connection connection;
    return connection;
}

CString versionText()
{
    const AfxVersionResource* pVersion = AfxGetResourceSet().version;
    return pVersion ? AfxVersionLine(*pVersion) : AfxGetAppName();
}

// Boxes and file dialogs need someone at a screen: a QApplication on a real
// platform. On the offscreen platform, or with no QApplication, no one could
// answer them; a message still goes to standard error.
bool canAskUser()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() != "offscreen";
}

// The main window's end is the run's end, not the last window's closing; the
// framework's idle time comes when the event loop is about to wait.
void connectToQt(QApplication* qtApp)
{
    qtApp->setQuitOnLastWindowClosed(false);
    // The former connection goes first, so that a second call does not make OnIdle run twice
    // before each wait. Disconnecting one that was never made does no harm.
    QObject::disconnect(idleConnection());
    idleConnection() = QObject::connect(QAbstractEventDispatcher::instance(),
                                        &QAbstractEventDispatcher::aboutToBlock, qtApp, [] {
                                            // The application object is looked up at each wait
                                            // instead of captured, so a missing one is simply
                                            // passed over.
                                            if (CWinApp* pCurrent = AfxGetApp())
                                                pCurrent->OnIdle(0);
                                        });
}

QMessageBox::Icon iconOf(UINT nType)
{
    // The icon sits in the second hex digit and the buttons in the lowest. With the Win32 values,
    // MB_YESNO | MB_ICONQUESTION is 0x24: the mask here leaves 0x20, the one in showQtMessageBox
    // 0x04.
    switch (nType & 0x00F0) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A framework message in a QMessageBox over the main window while it shows.
int showQtMessageBox(CWnd* pMainWnd, const CString& caption, const CString& text, UINT nType)
{
    QWidget* owner = pMainWnd ? pMainWnd->widget() : nullptr;
    // Before the main window shows, the box stands on its own instead of over a hidden parent.
    if (owner && !owner->isVisible())
        owner = nullptr;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (nType & 0x000F) {
    case MB_OKCANCEL:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MB_YESNO:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case MB_YESNOCANCEL:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    default:
        break;
    }
    QMessageBox box(iconOf(nType), QString::fromUtf8(caption.GetString()),
                    QString::fromUtf8(text.GetString()), buttons, owner);
    AfxOfferOnlyModalBoxActions(&box);
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

// Qt's session manager behind the framework's handler.
class AfxQtSessionEnd : public AfxSessionEnd {
public:
    // Holds a reference alone, so it must not outlive the manager; the handler in
    // StartWindowSystem makes one on the stack for the length of a single request.
    explicit AfxQtSessionEnd(QSessionManager& manager) : m_manager(manager) {}
    bool allowsInteraction() override { return m_manager.allowsInteraction(); }
    void release() override { m_manager.release(); }
    void cancel() override { m_manager.cancel(); }

private:
    QSessionManager& m_manager;
};

} // namespace

CWinApp::CWinApp(const AfxResourceSet* pResources, LPCTSTR lpszAppName) : CAppCore(pResources, lpszAppName) {}

CWinApp::~CWinApp() = default;

// Null when there is no application object, and also when the one there is not a CWinApp; callers
// have to test for it.
CWinApp* AfxGetApp()
{
    return dynamic_cast<CWinApp*>(AfxGetAppCore());
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType)
{
    if (!canAskUser())
        return CAppCore::DoMessageBox(lpszPrompt, nType);
    return showQtMessageBox(m_pMainWnd, AfxGetAppName(), CString(lpszPrompt), nType);
}

std::vector<AfxFileFilter> CWinApp::GetFileFilters(BOOL)
{
    return {};
}

BOOL CWinApp::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog)
{
    if (!canAskUser())
        return CAppCore::DoPromptFileName(fileName, bOpenFileDialog);
    QWidget* owner = m_pMainWnd ? m_pMainWnd->widget() : nullptr;
    // On entry fileName is where the dialog starts: OnFileOpen passes a folder in it. It is
    // overwritten only after an accepted, non-empty choice, so a Cancel leaves the caller's text
    // alone.
    const auto dialog = AfxMakeFileDialog(owner, bOpenFileDialog, fileName, GetFileFilters(bOpenFileDialog));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFile().IsEmpty())
        return FALSE;
    fileName = dialog->selectedFile();
    // Made absolute first, so that a later change of the current folder does not shift where the
    // next dialog starts.
    m_strLastDialogFolder = AfxFolderOf(AfxAbsolutePath(fileName));
    return TRUE;
}

BOOL CWinApp::DoPrintDialog(const AfxPrintDialogRequest& request)
{
    return AfxRunPrintDialog(request);
}

void AfxEnableControlContainer() {}

void AfxPostQuitMessage(int nExitCode)
{
    // Without a running event loop there is nothing to end, and Qt would make
    // every later loop, a modal box's included, end at once.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(nExitCode);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // With no main window nothing could end the event loop in the usual way, so the run finishes
    // here, still through ExitInstance.
    if (!m_pMainWnd)
        return ExitInstance();
    // A settings problem met before the frame was visible waits in m_strProfileNotice; it is shown
    // once and then cleared.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd); pFrame && !m_strProfileNotice.IsEmpty()) {
        pFrame->SetMessageText(m_strProfileNotice);
        m_strProfileNotice.Empty();
    }
    const int status = QApplication::exec();
    const int exitStatus = ExitInstance();
    // A failure status from the event loop wins over ExitInstance's: 3 and 0 give 3, while 0 and 2
    // give 2.
    return status != 0 ? status : exitStatus;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

BOOL CWinApp::OnIdle(LONG)
{
    // Updating the commands may itself bring an event loop to the point of waiting, which calls
    // OnIdle again; the flag makes that inner call return at once instead of recursing.
    static bool busy = false;
    if (busy)
        return FALSE;
    busy = true;
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        pFrame->OnIdleUpdateCmdUI();
    busy = false;
    return FALSE;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // The text is copied into the member first, because m_pszRegistryKey points into that member
    // and not at the caller's string. A later change to m_strRegistryKey has to set the pointer
    // again.
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey.GetString();
    m_pszProfileName = m_pszAppName;
}

namespace {

// Where QSettings keeps a user's INI files: $XDG_CONFIG_HOME, or ~/.config.
std::string userConfigFolder()
{
    // A variable set to nothing counts as unset. With XDG_CONFIG_HOME empty and HOME at /home/me
    // the result is /home/me/.config; with neither set it is /.config.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome)
        return configHome;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "") + "/.config";
}

} // namespace

const AfxProfileText& CWinApp::Profile() const
{
    // The file is read on the first call and kept. A failed read keeps an empty profile, so later
    // lookups fall back to their defaults without trying the file again.
    if (!m_profile) {
        std::string text;
        CFileException error;
        if (AfxReadSettingsFile(GetProfileFileName(), text, &error)) {
            m_profile.emplace(text);
        } else {
            m_profile.emplace();
            TellProfileProblem(error.GetReason());
        }
    }
    return *m_profile;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) const
{
    // A null section or entry is looked up as an empty name. The caller's default comes back only
    // when the profile has no value at all.
    const std::optional<std::string> value =
        Profile().Value(lpszSection ? lpszSection : "", lpszEntry ? lpszEntry : "");
    return value ? CString(*value) : CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // A null value travels as nullopt, which keeps it distinct from an empty string all the way to
    // SetValue.
    return WriteProfileEntries(
        lpszSection, {{CString(lpszEntry), lpszValue ? std::optional<CString>(lpszValue) : std::nullopt}});
}

BOOL CWinApp::WriteProfileEntries(LPCTSTR lpszSection,
                                  const std::vector<std::pair<CString, std::optional<CString>>>& entries)
{
    // The file as it is now, so that what another run or the user wrote
    // meanwhile stays beside these entries.
    const CString path = GetProfileFileName();
    std::string text;
    CFileException error;
    // A file that cannot be read is not written either; otherwise its contents would be replaced
    // by these entries alone.
    if (!AfxReadSettingsFile(path, text, &error)) {
        TellProfileProblem(error.GetReason());
        return FALSE;
    }
    AfxProfileText profile(text);
    for (const auto& [entry, value] : entries)
        profile.SetValue(lpszSection ? lpszSection : "", entry.str(),
                         value ? std::optional<std::string>(value->str()) : std::nullopt);
    if (!AfxWriteSettingsFile(path, profile.Text(), &error)) {
        // AfxWriteProblem's explanation, when it has one, takes the place of the plain error
        // reason.
        CString reason = error.GetReason();
        if (const CString problem = AfxWriteProblem(path); !problem.IsEmpty())
            reason = problem;
        TellProfileProblem(reason);
        return FALSE;
    }
    // The kept profile is replaced only after the write succeeded, so lookups do not return values
    // that never reached the file. It now also holds what others had written there.
    m_profile = std::move(profile);
    return TRUE;
}

CString CWinApp::GetProfileFileName() const
{
    // For a registry key "Tools" and an application name "viewer" this gives
    // ~/.config/Tools/viewer.ini; without a key the file lies directly in the configuration
    // folder.
    std::string path = userConfigFolder() + "/";
    if (m_pszRegistryKey)
        path += std::string(m_pszRegistryKey) + "/";
    return CString(path + (m_pszAppName ? m_pszAppName : "") + ".ini");
}

void CWinApp::TellProfileProblem(const CString& reason) const
{
    // One message per run is enough, as reading and writing can fail for the same cause;
    // AfxWinTerm clears the flag.
    if (m_bProfileProblemTold)
        return;
    m_bProfileProblemTold = true;
    const CString text = "Cannot keep the recent-file list in " + AfxQuotedName(GetProfileFileName()) + ": " +
                         (reason.IsEmpty() ? CString("The settings could not be written") : reason) + ".";
    std::fprintf(stderr, "%s: %s\n", m_pszAppName, text.GetString());
    std::fflush(stderr);
    // Standard error has the message in any case. The frame shows it now if it is visible,
    // otherwise Run shows it before entering the event loop.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd); pFrame && pFrame->IsWindowVisible())
        pFrame->SetMessageText(text);
    else
        m_strProfileNotice = text;
}

// Makes the list but does not read it; ReadRecentFileList does that later. With a size of 0 no
// list is made here, which is why its users test the pointer. Entries are named from File1
// upwards.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_bRecentFileListRead = false;
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList =
        std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
}

void CWinApp::ReadRecentFileList()
{
    // Reads once per list. ProcessShellCommand calls this for the commands that handle files, so a
    // run that prints just its version or help neither reads the list nor, through
    // SaveStdProfileSettings, writes it.
    if (!m_pRecentFileList || m_bRecentFileListRead)
        return;
    m_bRecentFileListRead = true;
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    // A list never read has nothing to write back.
    if (m_bRecentFileListRead && m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The application owns the template from here on. The order of adding matters, since New and
    // Open use the first one.
    m_templates.emplace_back(pTemplate);
}

CDocTemplate* CWinApp::FirstTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    // Asks about unsaved changes and then opens. Callers that have already asked, such as
    // OnFileOpen, use OpenDocumentFileAsked so that the user is not asked twice.
    return SaveAllModified() ? OpenDocumentFileAsked(lpszFileName) : nullptr;
}

BOOL CWinApp::SaveAllModified()
{
    // The first refusal stops the round: templates after it are not asked, though earlier ones may
    // already have saved.
    for (const auto& pTemplate : m_templates) {
        if (!pTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::OnCommitDataRequest(AfxSessionEnd& session)
{
    // The settings are written before anything else, as this may be the last chance to do so and
    // it needs no answer from the user.
    SaveStdProfileSettings();
    const bool bModified = std::any_of(m_templates.begin(), m_templates.end(), [](const auto& pTemplate) {
        return pTemplate->HasModifiedDocument();
    });
    // The order of the tests matters: allowsInteraction asks the session manager for leave to talk
    // to the user, so it is called only when there is something to ask about. Once granted,
    // release gives that leave back after the questions, on a refusal too.
    if (!bModified || !session.allowsInteraction())
        return;
    if (!SaveAllModified())
        session.cancel();
    session.release();
}

CDocument* CWinApp::OpenDocumentFileAsked(LPCTSTR lpszFileName)
{
    CDocTemplate* pTemplate = FirstTemplate();
    if (!pTemplate)
        return nullptr;
    CDocument* pDocument = pTemplate->OpenDocumentFile(lpszFileName);
    // A null name means a new document, which has no file to remember; a failed opening leaves the
    // list alone.
    if (pDocument && lpszFileName)
        AddToRecentFileList(lpszFileName);
    return pDocument;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    // Stored as an absolute path, since a relative one would lead to another file when the program
    // next starts in another folder.
    if (m_pRecentFileList)
        m_pRecentFileList->Add(AfxAbsolutePath(lpszPathName));
}

BOOL CWinApp::FollowsDocumentFiles()
{
    return FALSE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (const auto& pTemplate : m_templates)
        pTemplate->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    CDocTemplate* pTemplate = FirstTemplate();
    // The template is tested first, so that nobody is asked to save for a New that cannot happen.
    if (pTemplate && SaveAllModified())
        pTemplate->OpenDocumentFile(nullptr);
}

CString CWinApp::GetOpenDialogFolder()
{
    // The active document's folder comes first, then that of the last accepted dialog; before
    // either exists the result is empty.
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    const CDocument* pDocument = pFrame ? pFrame->GetActiveDocument() : nullptr;
    if (pDocument && !pDocument->GetPathName().IsEmpty())
        return AfxFolderOf(AfxAbsolutePath(pDocument->GetPathName()));
    return m_strLastDialogFolder;
}

// The question comes before the file dialog, so that a Cancel there, after a
// No, still leaves the document with its changes.
void CWinApp::OnFileOpen()
{
    if (!SaveAllModified())
        return;
    CString fileName = GetOpenDialogFolder();
    if (DoPromptFileName(fileName, TRUE))
        OpenDocumentFileAsked(fileName);
}

void CWinApp::OnAppExit()
{
    // Sends a close message instead of destroying the window, so that the window's own handling of
    // a close takes place.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    // The command offset is the index: ID_FILE_MRU_FILE1 + 2 is the third entry. A number past the
    // end of the list is left unhandled. The path is copied out below, because a successful
    // opening rearranges the list it comes from.
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || nIndex >= m_pRecentFileList->GetSize())
        return FALSE;
    // The entry of a file that can no longer be opened goes, after the
    // framework's message; a document the user keeps keeps the entry too.
    const CString path = (*m_pRecentFileList)[nIndex];
    if (!SaveAllModified())
        return TRUE;
    // OpenDocumentFileAsked adds to the list only on success, so after a failure the index still
    // stands for the same entry.
    if (!OpenDocumentFileAsked(path))
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::SetArguments(int argc, char** argv)
{
    // The argv pointer is kept, not the strings behind it, so the array must live as long as
    // ParseCommandLine may be called. The copied arguments leave out the program's name at index
    // 0.
    m_argc = argc;
    m_argv = argv;
    m_arguments.clear();
    for (int i = 1; i < argc; ++i)
        m_arguments.emplace_back(argv[i]);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    rCmdInfo.ParseArguments(m_arguments);
    // Rebuilt with the program's name in front, since Qt expects it at index 0 and takes its
    // options from index 1. StartWindowSystem works from this list, so the command line has to be
    // parsed before it.
    m_toolkitArguments.clear();
    if (m_argc > 0)
        m_toolkitArguments.emplace_back(m_argv[0]);
    for (const CString& argument : rCmdInfo.m_toolkitArguments)
        m_toolkitArguments.push_back(argument.str());
}

BOOL CWinApp::StartWindowSystem(BOOL bPrinting)
{
    // An application object that the host has already made is used as it is; AfxWinInit has
    // connected it if it is a QApplication.
    if (QCoreApplication::instance())
        return TRUE;
    // A print request prints nothing but its reason, never Qt's notes first.
    if (bPrinting)
        qInstallMessageHandler(AfxReportQtErrorsOnly);
    // Without a display and with no platform chosen Qt would abort.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM") &&
        !AfxToolkitArgumentsNameADisplay(m_toolkitArguments)) {
        // Printing needs no screen, so it goes on with the offscreen platform, where canAskUser
        // also keeps boxes from opening. Other commands return FALSE and leave the report to the
        // caller.
        if (!bPrinting)
            return FALSE;
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Qt reads only its own options, never the program's: a file named
    // "-reverse" after "--" stays a file.
    m_toolkitArgv.clear();
    for (std::string& argument : m_toolkitArguments)
        m_toolkitArgv.push_back(argument.data());
    // The closing null is required by the argv convention and is not counted: a name and two
    // options make four elements and a count of 3. Count and array are members because
    // QApplication refers to them for as long as it lives.
    m_toolkitArgv.push_back(nullptr);
    m_toolkitArgc = static_cast<int>(m_toolkitArgv.size()) - 1;
    m_application = std::make_unique<QApplication>(m_toolkitArgc, m_toolkitArgv.data());
    // Qt removes the options it recognised and lowers the count, so what remains here, set against
    // the full list, shows which ones it took.
    const std::vector<std::string> left(m_toolkitArgv.begin(), m_toolkitArgv.begin() + m_toolkitArgc);
    m_toolkitWindowSize = AfxToolkitWindowSizeTaken(m_toolkitArguments, left);
    connectToQt(m_application.get());
    if (!bPrinting) {
        // Set up for window runs alone; a print request has no termination handler of this kind
        // and no session handler.
        m_terminationRequests = std::make_unique<AfxTerminationRequests>([this] { CloseOnRequest(); });
        // The session manager may end the program once it has asked for the
        // data to be kept, without waiting for the window to close.
        QObject::connect(m_application.get(), &QGuiApplication::commitDataRequest, m_application.get(),
                         [this](QSessionManager& manager) {
                             AfxQtSessionEnd session(manager);
                             OnCommitDataRequest(session);
                         });
    }
    return TRUE;
}

CString CWinApp::GetNoDisplayAdvice()
{
    return CString();
}

BOOL CWinApp::ReportNoDisplay()
{
    CString line = CString(m_pszAppName) + ": cannot open a window: no display.";
    const CString advice = GetNoDisplayAdvice();
    if (!advice.IsEmpty())
        line += " " + advice;
    std::fprintf(stderr, "%s\n", line.GetString());
    // Returns FALSE so that callers can hand it straight on as the failed start, with exit code 1
    // already noted.
    m_startUpExitCode = 1;
    return FALSE;
}

void CWinApp::CloseOnRequest(int nRoundsLeft)
{
    // A file still being read, the command line's before the window shows
    // among them, is given up: the reading may never end.
    if (DocumentOpening::IsUnderWay()) {
        // ProcessShellCommand reads this flag after the opening returns, to tell a requested end
        // from a failed opening.
        m_bEndRequested = true;
        DocumentOpening::AbandonAll();
    }
    // The window goes only once every modal loop has ended, so that nothing
    // still running inside one (a question about changes) outlives it.
    QWidget* modal = QApplication::activeModalWidget();
    // The main event loop is level 1, so a question box over it makes 2. The box is told to close
    // and the request queued again; once the box's loop has returned, the level is 1 and the
    // window goes. The count bounds the waiting: at 0 the window is destroyed even if a loop is
    // still running.
    if ((modal || QThread::currentThread()->loopLevel() > 1) && nRoundsLeft > 0) {
        if (modal)
            modal->close();
        QTimer::singleShot(0, m_application.get(), [this, nRoundsLeft] { CloseOnRequest(nRoundsLeft - 1); });
        return;
    }
    if (m_pMainWnd)
        m_pMainWnd->DestroyWindow();
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    // TRUE means that there is a window to run the event loop for. FALSE ends the program, also
    // after success, with the exit code set in the branch that was taken.
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!StartWindowSystem(FALSE))
            return ReportNoDisplay();
        ReadRecentFileList();
        // The command is routed first, so that a handler for ID_FILE_NEW in a message map takes
        // precedence; OnFileNew is the fallback when none takes it.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        if (!StartWindowSystem(FALSE))
            return ReportNoDisplay();
        ReadRecentFileList();
        if (OpenDocumentFile(rCmdInfo.m_strFileName) && !m_bEndRequested)
            return TRUE;
        // An end asked for during start-up is not a failure, so the code is 0 whether or not the
        // file was opened.
        if (m_bEndRequested)
            m_startUpExitCode = 0;
        return FALSE;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The result needs no test: with printing asked for, the function returns TRUE on every
        // path, offscreen if there is no display.
        StartWindowSystem(TRUE);
        ReadRecentFileList();
        // Must come before the opening, because the document template asks IsPrintRequest while it
        // opens the file.
        m_printing.BeginPrintRequest(rCmdInfo.m_strPrinterName);
        if (!OpenDocumentFile(rCmdInfo.m_strFileName) || !m_pMainWnd)
            return FALSE;
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // The exit code follows the job itself, since the message's result does not tell whether
        // anything was printed. FALSE then keeps the event loop from starting.
        m_startUpExitCode = m_printing.IsPrintJobDone() ? 0 : 1;
        return FALSE;
    case CCommandLineInfo::AppVersion:
        AfxWriteStandardOutput(versionText().str() + "\n");
        m_startUpExitCode = 0;
        return FALSE;
    case CCommandLineInfo::AppHelp:
        AfxWriteStandardOutput(rCmdInfo.GetUsage(m_pszAppName).str());
        m_startUpExitCode = 0;
        return FALSE;
    case CCommandLineInfo::AppCommand:
        m_startUpExitCode = rCmdInfo.RunAppCommand();
        return FALSE;
    case CCommandLineInfo::UsageError:
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", m_pszAppName, rCmdInfo.m_strError.GetString(),
                     m_pszAppName);
        // Code 2 sets a wrong command line apart from the 1 of a missing display or an unfinished
        // print job.
        m_startUpExitCode = 2;
        return FALSE;
    }
    return FALSE;
}

BOOL AfxWinInit(CWinApp* pApp, int argc, char** argv)
{
    pApp->SetArguments(argc, argv);
    // Covers a QApplication made before this call; one made later is connected by
    // StartWindowSystem.
    if (auto* qtApp = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connectToQt(qtApp);
    return TRUE;
}

void AfxWinTerm()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    pApp->CloseAllDocuments(TRUE);
    if (pApp->m_pMainWnd)
        pApp->m_pMainWnd->DestroyWindow();
    pApp->m_pMainWnd = nullptr;
    // Objects given to deleteLater wait for an event loop, and none runs any more, so their
    // deletion is carried out here, while the templates and the QApplication still exist.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pApp->m_templates.clear();
    pApp->m_pRecentFileList.reset();
    pApp->m_bRecentFileListRead = false;
    // The state of this run is cleared, so that the same application object can go through
    // AfxWinInit again and read its settings and arguments afresh.
    pApp->m_profile.reset();
    pApp->m_bProfileProblemTold = false;
    pApp->m_strProfileNotice.Empty();
    pApp->m_printing.Reset();
    pApp->m_arguments.clear();
    pApp->m_toolkitArguments.clear();
    pApp->m_startUpExitCode.reset();
    pApp->m_strLastDialogFolder.Empty();
    pApp->m_bEndRequested = false;
    pApp->m_toolkitWindowSize = {};
    // Its callback reaches for m_application, so it goes before that does. The QApplication comes
    // last, as widgets must not outlive it.
    pApp->m_terminationRequests.reset();
    QObject::disconnect(idleConnection());
    pApp->m_application.reset();
}

int AfxWinMain(int argc, char** argv)
{
    AfxFailOnUnwritableStandardStreams();
    CWinApp* pApp = AfxGetApp();
    if (!pApp) {
        std::fprintf(stderr, "%s: the program has no application object\n", argc > 0 ? argv[0] : "");
        return 1;
    }
    AfxWinInit(pApp, argc, argv);
    int exitCode = 0;
    if (pApp->InitInstance()) {
        exitCode = pApp->Run();
    } else {
        // Run calls ExitInstance itself; after a start that ends early it is called here, so the
        // settings are saved either way. The exit code has to be fetched before AfxWinTerm, which
        // resets it.
        pApp->ExitInstance();
        exitCode = pApp->StartUpExitCode();
    }
    AfxWinTerm();
    return exitCode;
}

void CWinApp::OnFilePrintSetup()
{
    // Before there is a main window the dialog has no owner.
    QWidget* owner = m_pMainWnd ? m_pMainWnd->widget() : nullptr;
    DoPrintDialog({AfxPrintDialogKind::setup, m_printing.currentPrinter(), owner, 1, 1});
}
