/*
 * Starts the program and ties its document type to the command line, the settings and the exports.
 * InitInstance registers the document template, lets the command line act through it, and shows
 * the window last. The Save As filters are built from the table of export forms, so a form added
 * there is offered here too.
 */
#include "CSinuscribeApp.h"

#include "CAboutDialog.h"
#include "CMainFrame.h"
#include "CSinuscribeCommandLineInfo.h"

#include "CSinuscribeDoc.h"
#include "CSinuscribeView.h"
#include "GraphExport.h"
#include "resource.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CSingleDocTemplate.h>

BEGIN_MESSAGE_MAP(CSinuscribeApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CSinuscribeApp::CSinuscribeApp(const AfxResourceSet& resources) : CWinApp(&resources) {}

CSinuscribeApp::~CSinuscribeApp() = default;

CSinuscribeApp theApp;

BOOL CSinuscribeApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    CSingleDocTemplate* pDocTemplate =
        new CSingleDocTemplate(IDR_MAINWINDOW, RUNTIME_CLASS(CSinuscribeDoc), RUNTIME_CLASS(CMainFrame),
                               RUNTIME_CLASS(CSinuscribeView));
    AddDocTemplate(pDocTemplate);

    CSinuscribeCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Opens or creates the first document through the template added above, and its frame with it,
    // so m_pMainWnd can be used only after this succeeds. FALSE ends the program before its
    // message loop.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

BOOL CSinuscribeApp::FollowsDocumentFiles()
{
    // A missing setting counts as "true". Only the four words below switch following off, in upper
    // or lower case: "Off" does, while "never" leaves it on.
    CString value = GetProfileString("Settings", "FollowFileChanges", "true");
    const std::string& switchedOff = value.MakeLower().str();
    return switchedOff != "false" && switchedOff != "0" && switchedOff != "no" && switchedOff != "off";
}

CString CSinuscribeApp::GetNoDisplayAdvice()
{
    return CString("To draw without one: ") + m_pszAppName + " --export OUT FILE";
}

std::vector<AfxFileFilter> CSinuscribeApp::GetFileFilters(BOOL bOpenFileDialog)
{
    if (bOpenFileDialog)
        return {{"Series files", "*.txt", ""}};
    std::vector<AfxFileFilter> exports;
    for (const GraphExportForm& form : GraphExportForms())
        exports.push_back({form.name, CString("*") + form.extension, form.extension});
    return exports;
}

AfxFileFiller CSinuscribeApp::ExportWriterFor(CSinuscribeDoc& doc, const CString& path)
{
    return GraphExportWriterFor(doc, path);
}

void CSinuscribeApp::OnAbout()
{
    CAboutDialog aboutDlg;
    aboutDlg.DoModal();
}
