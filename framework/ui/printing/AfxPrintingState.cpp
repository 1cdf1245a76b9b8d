/*
 * Makes the printer on first use and drops it in Reset, after which references from
 * currentPrinter() are dead and the next call makes another.
 */
#include "AfxPrintingState.h"

#include <QPrinter>

AfxPrintingState::AfxPrintingState() = default;

// Defined here because unique_ptr needs the complete QPrinter to delete it.
AfxPrintingState::~AfxPrintingState() = default;

QPrinter& AfxPrintingState::currentPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void AfxPrintingState::BeginPrintRequest(const CString& printerName)
{
    m_strPrintToPrinter = printerName;
    m_bPrintJobDone = FALSE;
    m_bPrintRequest = TRUE;
}

void AfxPrintingState::Reset()
{
    m_printer.reset();
    m_strPrintToPrinter.Empty();
    m_bPrintJobDone = FALSE;
    m_bPrintRequest = FALSE;
}
