#pragma once

#include "FileNameAnswer.h"
#include "MessageRecorder.h"

#include <afx/core/app/CAppCore.h>

// A test's application on App: its message boxes go to the MessageRecorder in
// effect and its file-name prompts to the FileNameAnswer in effect. Without
// them a box gets the core's answer and a prompt is cancelled, so nothing ever
// waits for a user.
template <class App> class AnsweringApp : public App {
public:
    using App::App;

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType) override
    {
        if (MessageRecorder* pRecorder = MessageRecorder::active())
            return pRecorder->record(this->m_pszAppName, lpszPrompt, nType);
        // The core's answer on purpose: the window application's own would show
        // a box that no one answers.
        return CAppCore::DoMessageBox(lpszPrompt, nType); // NOLINT(bugprone-parent-virtual-call)
    }

    BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog) override
    {
        if (FileNameAnswer* pAnswer = FileNameAnswer::active())
            return pAnswer->answer(fileName, bOpenFileDialog);
        return FALSE;
    }
};

// The application of tests that need no window: documents, files, commands.
using CoreTestApp = AnsweringApp<CAppCore>;
