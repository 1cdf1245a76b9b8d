/*
 * Makes the application's QPrinter on first use and keeps it, so Print Setup's dialog works on the
 * printer later currentPrinter calls return.
 */
#include "app/CWinApp.h"

#include "printing/AfxPrintDialog.h"
#include "windows/CWnd.h"

#include <QPrinter>

QPrinter& CWinApp::currentPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CWinApp::OnFilePrintSetup()
{
    QWidget* owner = m_pMainWnd ? m_pMainWnd->widget() : nullptr;
    DoPrintDialog({AfxPrintDialogKind::setup, currentPrinter(), owner, 1, 1});
}
