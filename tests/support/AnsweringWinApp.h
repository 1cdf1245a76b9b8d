#pragma once

#include "AnsweringApp.h"
#include "PrintDialogAnswer.h"

#include <afx/ui/app/CWinApp.h>

// A test's window application on App (a CWinApp): besides AnsweringApp's
// boxes and prompts, its printer dialogs go to the PrintDialogAnswer in
// effect; without one Qt's dialog shows, as on the desktop.
template <class App> class AnsweringWinApp : public AnsweringApp<App> {
public:
    using AnsweringApp<App>::AnsweringApp;

    BOOL DoPrintDialog(const AfxPrintDialogRequest& request) override
    {
        if (PrintDialogAnswer* pAnswer = PrintDialogAnswer::active())
            return pAnswer->answer(request);
        return App::DoPrintDialog(request);
    }
};
