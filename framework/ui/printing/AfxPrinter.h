#pragma once

#include <afx/core/strings/CString.h>

class QPrinter;

// What keeps printer from taking a job without a dialog, as the end of a
// sentence ("no printer is installed"); empty when nothing does. A printer
// set to print to a file can take one once it has the file's name.
CString AfxPrinterProblem(const QPrinter& printer);

// Makes the installed printer of that name the printer's; with no such
// printer, leaves it as it was and returns why.
CString AfxSelectPrinter(QPrinter& printer, const CString& printerName);

// Why a printer that should take a job could not open it.
CString AfxPrinterOpenFailure(const QPrinter& printer);
