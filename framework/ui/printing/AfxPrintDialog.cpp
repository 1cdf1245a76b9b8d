#include "AfxPrintDialog.h"

#include <afx/ui/dialogs/ModalBoxActions.h>

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// Where a printer sends its pages: an installed printer by name, or a PDF file.
struct PrinterDestination {
    QPrinter::OutputFormat format;
    QString printerName;
    QString outputFileName;
};

PrinterDestination destinationOf(const QPrinter& printer)
{
    return {printer.outputFormat(), printer.printerName(), printer.outputFileName()};
}

void sendTo(QPrinter& printer, const PrinterDestination& destination)
{
    if (destination.format == QPrinter::PdfFormat)
        printer.setOutputFormat(QPrinter::PdfFormat);
    else
        printer.setPrinterName(destination.printerName);
    printer.setOutputFileName(destination.outputFileName);
}

} // namespace

bool AfxRunPrintDialog(const AfxPrintDialogRequest& request)
{
    // Qt's dialog switches its printer to the system's default printer as it
    // is made, so a PDF file chosen before would be lost, the dialog would
    // start on that printer and Return would print there. The destination is
    // put back at once, which the dialog shows when it opens, and again when
    // the dialog is cancelled.
    const PrinterDestination destination = destinationOf(request.printer);
    QPrintDialog dialog(&request.printer, request.owner);
    AfxOfferOnlyModalBoxActions(&dialog);
    sendTo(request.printer, destination);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (request.kind == AfxPrintDialogKind::setup) {
        // Setup chooses the printer and its paper and prints nothing, so its
        // button must not promise to print.
        dialog.setWindowTitle("Print Setup");
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
                accept->setText("OK");
        }
    } else {
        dialog.setWindowTitle("Print");
        options |= QAbstractPrintDialog::PrintCollateCopies;
        if (request.nMaxPage > request.nMinPage)
            options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(static_cast<int>(request.nMinPage), static_cast<int>(request.nMaxPage));
    }
    dialog.setOptions(options);
    if (dialog.exec() == QDialog::Accepted)
        return true;
    sendTo(request.printer, destination);
    return false;
}
