#pragma once

#include "objects/AfxTypes.h"

#include <functional>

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

// Shows a printer dialog; true when the user accepted it. On cancel the
// printer is left as it was.
using AfxPrintDialogPrompt = std::function<bool(const AfxPrintDialogRequest& request)>;

// The default shows Qt's print dialog, which always offers "Print to File
// (PDF)" beside the installed printers; tests install their own prompt.
// Returns the prompt that was installed.
AfxPrintDialogPrompt AfxSetPrintDialogPrompt(AfxPrintDialogPrompt prompt);
bool AfxRunPrintDialog(const AfxPrintDialogRequest& request);
