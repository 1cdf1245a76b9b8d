#pragma once

#include "SeriesExporter.h"
#include "SinuscribeResources.h"

#include <afx/ui/app/CWinApp.h>

// The application: one document type (the series document, the main frame and
// the graph view under IDR_MAINWINDOW), the command line, and the about box.
// It writes the graph's exports for the document's Save As.
class CSinuscribeApp : public CWinApp, public SeriesExporter {
public:
    // The program runs on its own resources unless it is handed another set.
    explicit CSinuscribeApp(const AfxResourceSet& resources = SinuscribeResources());
    ~CSinuscribeApp() override;

    BOOL InitInstance() override;
    // The graph follows its file unless the settings' [Settings] group says
    // FollowFileChanges=false.
    BOOL FollowsDocumentFiles() override;
    // Without a display the graph can still be drawn into a file.
    CString GetNoDisplayAdvice() override;
    // Open offers series files after All Files (a file dialog cannot look at
    // a file's first bytes, so they are the .txt files), Save As each export form.
    std::vector<AfxFileFilter> GetFileFilters(BOOL bOpenFileDialog) override;

    AfxFileFiller ExportWriterFor(CSinuscribeDoc& doc, const CString& path) override;

    void OnAbout();
    DECLARE_MESSAGE_MAP()
};

// The one application object.
extern CSinuscribeApp theApp;
