#pragma once

#include <afx/core/objects/AfxTypes.h>
#include <afx/core/strings/CString.h>

#include <memory>

class QPrinter;

// The application's printing for the run: the current printer, the printer a
// print request named and whether that request's job printed. The
// application holds one; the views print through it.
class AfxPrintingState {
public:
    AfxPrintingState();
    ~AfxPrintingState();
    AfxPrintingState(const AfxPrintingState&) = delete;
    AfxPrintingState& operator=(const AfxPrintingState&) = delete;

    // The printer that direct print uses and that the print dialog and printer
    // setup start from, made on first use and kept for the run. At first it is
    // the system's default printer, or a PDF file when none is installed.
    QPrinter& currentPrinter();

    // A print request from the command line starts: its job has not printed
    // yet, on the printer it names (--print-to), or the current one when empty.
    void BeginPrintRequest(const CString& printerName);
    // The printer a print request named, empty for the current one.
    const CString& GetPrintToPrinter() const { return m_strPrintToPrinter; }
    // The printer side tells whether the print job of a print request succeeded.
    void NotePrintJobDone(BOOL bPrinted) { m_bPrintJobDone = bPrinted; }
    BOOL IsPrintJobDone() const { return m_bPrintJobDone; }
    // Whether the run is a print request's, which shows no window.
    BOOL IsPrintRequest() const { return m_bPrintRequest; }

    // The run is over: the printer and the request are forgotten.
    void Reset();

private:
    CString m_strPrintToPrinter;
    BOOL m_bPrintJobDone = FALSE;
    BOOL m_bPrintRequest = FALSE;
    std::unique_ptr<QPrinter> m_printer;
};
