#include "printing/AfxPrintDialog.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

bool AfxRunPrintDialog(const AfxPrintDialogRequest& request)
{
    QPrintDialog dialog(&request.printer, request.owner);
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
    return dialog.exec() == QDialog::Accepted;
}
