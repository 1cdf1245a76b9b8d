#include "writers/AfxExportWriters.h"

#include "app/CAppCore.h"
#include "dialogs/AfxScreenFont.h"
#include "drawing/CPainterDC.h"
#include "printing/CPageDC.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

BOOL AfxWriteWholeFile(LPCTSTR lpszPathName, std::string_view bytes, CString& reason)
{
    std::FILE* file = std::fopen(lpszPathName, "wb");
    if (!file) {
        reason = std::strerror(errno);
        return FALSE;
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        reason = std::strerror(written ? errno : writeError);
        return FALSE;
    }
    return TRUE;
}

BOOL AfxWritePngFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, CString& reason)
{
    QImage image(static_cast<int>(clientSize.cx), static_cast<int>(clientSize.cy), QImage::Format_RGB32);
    if (image.isNull()) {
        reason = "There is not enough memory for an image of that size";
        return FALSE;
    }
    // 96 dots per inch, whatever the screen here has: the image is the same everywhere.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(AfxScreenFont());
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        draw(&dc);
    }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    // Qt's PNG writer takes a quality q as the deflate level (100 - q) * 9 / 91:
    // 60 is level 3. Measured on a 1920x1080 graph, that writes in two thirds
    // of the default level 6's time, the file twice as large (45 KB, not 21).
    writer.setQuality(60);
    if (!writer.write(image)) {
        reason = CString(writer.errorString().toStdString());
        return FALSE;
    }
    return AfxWriteWholeFile(lpszPathName, std::string_view(png.data().constData(), png.data().size()),
                             reason);
}

BOOL AfxWriteSvgFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, const CString& title,
                     CString& reason)
{
    QBuffer svgText;
    svgText.open(QIODevice::WriteOnly);
    const QSize size(static_cast<int>(clientSize.cx), static_cast<int>(clientSize.cy));
    QSvgGenerator svg;
    svg.setOutputDevice(&svgText);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(AFX_SCREEN_DPI);
    svg.setTitle(QString::fromUtf8(title.GetString()));
    QPainter painter;
    if (!painter.begin(&svg)) {
        reason = "The SVG drawing could not be started";
        return FALSE;
    }
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(AfxScreenFont());
    {
        CPainterDC dc(painter, nullptr, CPainterDC::vectorLines);
        draw(&dc);
    }
    painter.end();
    return AfxWriteWholeFile(lpszPathName,
                             std::string_view(svgText.data().constData(), svgText.data().size()), reason);
}

BOOL AfxWritePdfPage(LPCTSTR lpszPathName, const AfxDrawing& draw, const CString& title, CString& reason)
{
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&pdfBytes);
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

void AfxPreparePdfExportPage(QPdfWriter& pdf)
{
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
}
