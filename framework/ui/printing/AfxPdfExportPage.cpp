/*
 * Sets a PDF writer's resolution and page layout; at 1200 dots per inch a 10 mm margin is about
 * 472 dots.
 */
#include "printing/AfxPdfExportPage.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

void AfxPreparePdfExportPage(QPdfWriter& pdf)
{
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
}
