/*
 * Draws one page into a PDF held in memory, then hands the finished bytes to AfxWriteWholeFile, so
 * a painter that cannot begin leaves the file at lpszPathName untouched.
 */
#include "writers/AfxExportWriters.h"

#include "app/CAppCore.h"
#include "printing/AfxPdfExportPage.h"
#include "printing/CPageDC.h"
#include "writers/AfxWriteWholeFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

BOOL AfxWritePdfPage(LPCTSTR lpszPathName, const AfxDrawing& draw, const CString& title, CString& reason)
{
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&pdfBytes);
        // Page size and margins have to be set before the painter begins, because that starts the
        // first page.
        AfxPreparePdfExportPage(pdf);
        pdf.setTitle(QString::fromUtf8(title.GetString()));
        pdf.setCreator(QString::fromUtf8(AfxGetAppName().GetString()));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            reason = "The PDF page could not be started";
            return FALSE;
        }
        {
            CPageDC dc(painter);
            draw(&dc);
        }
        painter.end();
    }
    return AfxWriteWholeFile(lpszPathName,
                             std::string_view(pdfBytes.data().constData(), pdfBytes.data().size()), reason);
}
