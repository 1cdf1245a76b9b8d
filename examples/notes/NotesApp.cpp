/*
 * Registers the text document type, opens what the command line asks for and shows the main
 * window; the File commands go straight to the framework's own handlers.
 */
#include "NotesApp.h"

#include "NotesDoc.h"
#include "NotesFrame.h"
#include "NotesResources.h"
#include "NotesView.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CCommandLineInfo.h>
#include <afx/ui/app/CSingleDocTemplate.h>

BEGIN_MESSAGE_MAP(NotesApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

NotesApp::NotesApp() : CWinApp(&NotesResources()) {}

BOOL NotesApp::InitInstance()
{
    SetRegistryKey("afx examples");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_NOTES, RUNTIME_CLASS(NotesDoc), RUNTIME_CLASS(NotesFrame),
                                          RUNTIME_CLASS(NotesView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // The template must be registered by now: this call opens the first document through it, which
    // creates the m_pMainWnd used below.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

std::vector<AfxFileFilter> NotesApp::GetFileFilters(BOOL)
{
    return {{"Text files", "*.txt", ".txt"}};
}
