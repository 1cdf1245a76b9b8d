/*
 * Puts what stops a printer from taking a job into words, with an empty string meaning nothing
 * does, and switches to a named printer once that printer is known to exist.
 */
#include "AfxPrinter.h"

#include <afx/core/strings/AfxQuotedName.h>

#include <QPrinter>
#include <QPrinterInfo>

namespace {

CString quoted(const QString& text)
{
    return AfxQuotedText(text.toStdString());
}

} // namespace

CString AfxPrinterProblem(const QPrinter& printer)
{
    // With no usable printer a QPrinter falls back to PDF output, so PDF without a file name
    // counts as a missing printer, not as a choice.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (!printer.outputFileName().isEmpty())
            return CString();
        return QPrinterInfo::availablePrinterNames().isEmpty() ? CString("no printer is installed")
                                                               : CString("no printer is chosen");
    }
    if (printer.printerName().isEmpty())
        return "no printer is chosen";
    if (QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return "there is no printer named " + quoted(printer.printerName());
    return CString();
}

CString AfxSelectPrinter(QPrinter& printer, const CString& printerName)
{
    const QString name = QString::fromUtf8(printerName.GetString());
    if (QPrinterInfo::printerInfo(name).isNull())
        return "there is no printer named " + quoted(name);
    // A file name left in place would keep sending the output to that file. Both setters run after
    // the check, so a failure changes nothing.
    printer.setOutputFileName(QString());
    printer.setPrinterName(name);
    return CString();
}

CString AfxPrinterOpenFailure(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return "cannot write " + quoted(printer.outputFileName());
    return "the printer " + quoted(printer.printerName()) + " does not take the job";
}
