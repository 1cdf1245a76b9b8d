#include "writers/AfxExportWriters.h"

#include "app/CAppCore.h"
#include "dialogs/AfxScreenFont.h"
#include "drawing/CPainterDC.h"
#include "objects/AfxMemory.h"
#include "printing/CPageDC.h"
#include "writers/AfxPngEncoder.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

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
    try {
        // The fonts are loaded before the image takes its memory, and the
        // image is taken only with room to spare for the drawing and the
        // encoding, which could not all say so when their memory ran out.
        AfxLoadScreenFont();
        QImage image(static_cast<int>(clientSize.cx), static_cast<int>(clientSize.cy), QImage::Format_RGB32);
        if (image.isNull() || !AfxHasMemoryToSpare()) {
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
        std::string png;
        if (!AfxEncodePng(image, png, reason))
            return FALSE;
        image = QImage();
        return AfxWriteWholeFile(lpszPathName, png, reason);
    } catch (const std::bad_alloc&) {
        reason = "There is not enough memory to draw the image";
        return FALSE;
    }
}

BOOL AfxWriteSvgFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, const CString& title,
                     CString& reason)
{
    // Ending the drawing writes its tail, which takes memory: when the memory
    // runs out the painter, the generator and their text are given up
    // unended, since ending them in their destructors would end the program.
    auto svgText = std::make_unique<QBuffer>();
    std::unique_ptr<QSvgGenerator> svg;
    std::unique_ptr<QPainter> painter;
    try {
        AfxLoadScreenFont();
        if (!AfxHasMemoryToSpare()) {
            reason = "There is not enough memory to draw the SVG drawing";
            return FALSE;
        }
        svgText->open(QIODevice::WriteOnly);
        const QSize size(static_cast<int>(clientSize.cx), static_cast<int>(clientSize.cy));
        svg = std::make_unique<QSvgGenerator>();
        svg->setOutputDevice(svgText.get());
        svg->setSize(size);
        svg->setViewBox(QRect(QPoint(0, 0), size));
        svg->setResolution(AFX_SCREEN_DPI);
        svg->setTitle(QString::fromUtf8(title.GetString()));
        painter = std::make_unique<QPainter>();
        if (!painter->begin(svg.get())) {
            reason = "The SVG drawing could not be started";
            return FALSE;
        }
        painter->fillRect(QRect(QPoint(0, 0), size), Qt::white);
        painter->setFont(AfxScreenFont());
        {
            CPainterDC dc(*painter, nullptr, CPainterDC::vectorLines);
            draw(&dc);
        }
        painter->end();
        painter.reset();
        svg.reset();
        return AfxWriteWholeFile(
            lpszPathName, std::string_view(svgText->data().constData(), svgText->data().size()), reason);
    } catch (const std::bad_alloc&) {
        (void)painter.release();
        (void)svg.release();
        (void)svgText.release();
        reason = "There is not enough memory to draw the SVG drawing";
        return FALSE;
    }
}

BOOL AfxWritePdfPage(LPCTSTR lpszPathName, const AfxDrawing& draw, const CString& title, CString& reason)
{
    // Ending the page writes it, which takes memory: when the memory runs out
    // the painter, the writer and their bytes are given up unended, since
    // ending them in their destructors would end the program.
    auto pdfBytes = std::make_unique<QBuffer>();
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPainter> painter;
    try {
        AfxLoadScreenFont();
        if (!AfxHasMemoryToSpare()) {
            reason = "There is not enough memory to draw the PDF page";
            return FALSE;
        }
        pdfBytes->open(QIODevice::WriteOnly);
        pdf = std::make_unique<QPdfWriter>(pdfBytes.get());
        AfxPreparePdfExportPage(*pdf);
        pdf->setTitle(QString::fromUtf8(title.GetString()));
        pdf->setCreator(QString::fromUtf8(AfxGetAppName().GetString()));
        painter = std::make_unique<QPainter>();
        if (!painter->begin(pdf.get())) {
            reason = "The PDF page could not be started";
            return FALSE;
        }
        {
            CPageDC dc(*painter);
            draw(&dc);
        }
        painter->end();
        painter.reset();
        pdf.reset();
        return AfxWriteWholeFile(
            lpszPathName, std::string_view(pdfBytes->data().constData(), pdfBytes->data().size()), reason);
    } catch (const std::bad_alloc&) {
        (void)painter.release();
        (void)pdf.release();
        (void)pdfBytes.release();
        reason = "There is not enough memory to draw the PDF page";
        return FALSE;
    }
}

void AfxPreparePdfExportPage(QPdfWriter& pdf)
{
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
}
