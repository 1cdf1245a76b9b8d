#pragma once

#include "app/CWinApp.h"

// The application: one document type (the series document, the main frame and
// the graph view under IDR_MAINWINDOW), the command line, and the about box.
class CSinuscribeApp : public CWinApp {
public:
    CSinuscribeApp();
    ~CSinuscribeApp() override;

    BOOL InitInstance() override;

    void OnAbout();
    DECLARE_MESSAGE_MAP()
};

// The one application object.
extern CSinuscribeApp theApp;
