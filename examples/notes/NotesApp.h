#pragma once

#include <afx/ui/app/CWinApp.h>

// The editor's application: its resources, its settings under "afx examples",
// a recent-file list of four, and one document template of a NotesDoc in a
// NotesFrame shown by a NotesView.
class NotesApp : public CWinApp {
public:
    NotesApp();

    BOOL InitInstance() override;
    std::vector<AfxFileFilter> GetFileFilters(BOOL bOpenFileDialog) override;

protected:
    DECLARE_MESSAGE_MAP()
};
