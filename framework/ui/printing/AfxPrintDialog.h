#pragma once

#include <afx/core/objects/AfxTypes.h>

class QPrinter;
class QWidget;

// The framework's two printer dialogs: File Print's, after which the job
// prints, and Print Setup's, which only changes the printer.
enum class AfxPrintDialogKind { print, setup };

struct AfxPrintDialogRequest {
    AfxPrintDialogKind kind;
    // The printer the dialog starts from and, when accepted, leaves the user's choices in.
    QPrinter& printer;
    QWidget* owner;
    // The document's pages, for the dialog's page range.
    UINT nMinPage;
    UINT nMaxPage;
};

// Shows Qt's print dialog, which always offers "Print to File (PDF)" beside
// the installed printers; true when the user accepted it. On cancel the
// printer is left as it was. The application's DoPrintDialog shows it.
bool AfxRunPrintDialog(const AfxPrintDialogRequest& request);
