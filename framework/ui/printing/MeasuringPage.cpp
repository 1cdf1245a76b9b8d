/*
 * Opens an in-memory PDF page with the printer's layout and resolution, for measuring only.
 */
#include "MeasuringPage.h"

#include <afx/ui/printing/CPageDC.h>

#include <QPrinter>

MeasuringPage::MeasuringPage(const QPrinter& printer) : m_writer(&m_buffer)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_writer.setResolution(printer.resolution());
    m_writer.setPageLayout(printer.pageLayout());
    m_painter.begin(&m_writer);
    m_dc = std::make_unique<CPageDC>(m_painter);
}

MeasuringPage::~MeasuringPage()
{
    // The device context must go while its painter is still active.
    m_dc.reset();
    if (m_painter.isActive())
        m_painter.end();
}
