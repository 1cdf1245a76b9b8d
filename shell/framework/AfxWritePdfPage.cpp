/*
 * Draws one A4 portrait page into a PDF: the caller's drawing goes through a page DC and a painter
 * to a QPdfWriter on the opened file.
 */
#include "AfxExportWriters.h"

#include "AfxExportFile.h"
#include "CPageDC.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

BOOL AfxWritePdfPage(LPCTSTR lpszPathName, const AfxDrawing& draw, const CString& title, CString& reason)
{
    QFile file;
    if (!AfxOpenExportFile(file, lpszPathName, reason))
        return FALSE;
    {
        // The inner blocks end the DC, then the painter, then the writer, so the document is
        // complete before the file is flushed and closed.
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        pdf.setTitle(QString::fromUtf8(title.GetString()));
        pdf.setCreator(QStringLiteral("sinuscribe"));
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
    return AfxCloseExportFile(file, reason);
}
