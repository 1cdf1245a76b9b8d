#pragma once

#include "InEffect.h"

#include <afx/ui/printing/AfxPrintDialog.h>

#include <functional>
#include <utility>
#include <vector>

// Answers the framework's printer dialogs for as long as it lives: each is
// answered at once without being shown (Qt's print dialog cannot run on the
// offscreen platform), and what it was asked is kept. The test application
// (AnsweringWinApp) hands each dialog to the answer in effect.
class PrintDialogAnswer : public InEffect<PrintDialogAnswer> {
public:
    // Accepts each dialog after choose has made the user's choices on its
    // printer, or cancels it.
    static PrintDialogAnswer accepting(std::function<void(QPrinter&)> choose);
    static PrintDialogAnswer cancelling();

    bool answer(const AfxPrintDialogRequest& request);

    struct Asked {
        AfxPrintDialogKind kind;
        QPrinter* printer;
        UINT nMinPage;
        UINT nMaxPage;
    };
    const std::vector<Asked>& asked() const { return m_asked; }

private:
    PrintDialogAnswer(bool accept, std::function<void(QPrinter&)> choose);

    bool m_accept;
    std::function<void(QPrinter&)> m_choose;
    std::vector<Asked> m_asked;
};
