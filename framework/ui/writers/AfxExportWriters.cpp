#include "AfxExportWriters.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/objects/AfxMemory.h>
#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/CPainterDC.h>
#include <afx/ui/printing/CPageDC.h>
#include <afx/ui/writers/AfxImagePages.h>
#include <afx/ui/writers/AfxPngEncoder.h>

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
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

BOOL AfxWritePngFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, CString& reason,
                     const AfxPartRunner& runParts, double dScale)
{
    try {
        // The fonts are loaded before the image takes its memory, and the
        // image is taken only with room to spare for the drawing and the
        // encoding, which could not all say so when their memory ran out.
        AfxLoadScreenFont();
        const auto scaled = [dScale](LONG side) { return static_cast<int>(std::lround(side * dScale)); };
        const std::unique_ptr<AfxImagePages> pages =
            AfxImagePages::Make(scaled(clientSize.cx), scaled(clientSize.cy));
        if (!pages || !AfxHasMemoryToSpare()) {
            reason = "There is not enough memory for an image of that size";
            return FALSE;
        }
        pages->FillWhite(runParts);
        QImage& image = pages->Image();
        // 96 dots per inch at a scale of 1, whatever the screen here has: the
        // image is the same everywhere, and at any scale as large on paper.
        const int dotsPerMeter = static_cast<int>(std::lround(3780 * dScale));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        if (dScale != 1.0)
            image.setDevicePixelRatio(dScale);
        {
            QPainter painter(&image);
            painter.setFont(AfxScreenFont());
            const CRect area(0, 0, static_cast<int>(clientSize.cx), static_cast<int>(clientSize.cy));
            CPainterDC dc(painter, nullptr, CPainterDC::pixelLines, area);
            draw(&dc);
        }
        std::string png;
        if (!AfxEncodePng(image, png, reason, runParts))
            return FALSE;
        pages->Release(runParts);
        return AfxWriteWholeFile(lpszPathName, png, reason);
    } catch (const std::bad_alloc&) {
        reason = "There is not enough memory to draw the image";
        return FALSE;
    }
}

namespace {

// Text for an XML element: markup characters as entities, and the control
// characters XML cannot hold in any form as U+FFFD.
QString xmlText(const CString& text)
{
    QString shown = QString::fromUtf8(text.GetString());
    for (QChar& ch : shown) {
        if (ch.unicode() < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
            ch = QChar::ReplacementCharacter;
    }
    return shown.toHtmlEscaped();
}

// Draws into a vector device that writes into memory, then writes its bytes
// to lpszPathName; lpszWhat names the form in the reasons ("SVG drawing").
// Ending the drawing writes its tail, which takes memory: when the memory
// runs out the painter, the device and their bytes are given up unended,
// since ending them in their destructors would end the program.
BOOL writeVectorFile(LPCTSTR lpszPathName, LPCTSTR lpszWhat,
                     const std::function<std::unique_ptr<QPaintDevice>(QIODevice* pOutput)>& makeDevice,
                     const std::function<void(QPainter& painter)>& paint, CString& reason)
{
    auto bytes = std::make_unique<QBuffer>();
    std::unique_ptr<QPaintDevice> device;
    std::unique_ptr<QPainter> painter;
    CString outOfMemory;
    outOfMemory.Format("There is not enough memory to draw the %s", lpszWhat);
    try {
        AfxLoadScreenFont();
        if (!AfxHasMemoryToSpare()) {
            reason = outOfMemory;
            return FALSE;
        }
        bytes->open(QIODevice::WriteOnly);
        device = makeDevice(bytes.get());
        painter = std::make_unique<QPainter>();
        if (!painter->begin(device.get())) {
            reason.Format("The %s could not be started", lpszWhat);
            return FALSE;
        }
        paint(*painter);
        painter->end();
        painter.reset();
        device.reset();
        return AfxWriteWholeFile(lpszPathName,
                                 std::string_view(bytes->data().constData(), bytes->data().size()), reason);
    } catch (const std::bad_alloc&) {
        (void)painter.release();
        (void)device.release();
        (void)bytes.release();
        reason = outOfMemory;
        return FALSE;
    }
}

} // namespace

BOOL AfxWriteSvgFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, const CString& title,
                     CString& reason)
{
    const QSize size(static_cast<int>(clientSize.cx), static_cast<int>(clientSize.cy));
    return writeVectorFile(
        lpszPathName, "SVG drawing",
        [&](QIODevice* pOutput) {
            auto svg = std::make_unique<QSvgGenerator>();
            svg->setOutputDevice(pOutput);
            svg->setSize(size);
            svg->setViewBox(QRect(QPoint(0, 0), size));
            svg->setResolution(AFX_SCREEN_DPI);
            // The generator writes the title into its element as it stands.
            svg->setTitle(xmlText(title));
            return std::unique_ptr<QPaintDevice>(std::move(svg));
        },
        [&](QPainter& painter) {
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
            painter.setFont(AfxScreenFont());
            CPainterDC dc(painter, nullptr, CPainterDC::vectorLines);
            draw(&dc);
        },
        reason);
}

BOOL AfxWritePdfPage(LPCTSTR lpszPathName, const AfxDrawing& draw, const CString& title, CString& reason)
{
    return writeVectorFile(
        lpszPathName, "PDF page",
        [&](QIODevice* pOutput) {
            auto pdf = std::make_unique<QPdfWriter>(pOutput);
            AfxPreparePdfExportPage(*pdf);
            // The writer escapes its strings itself, as UTF-16.
            pdf->setTitle(QString::fromUtf8(title.GetString()));
            pdf->setCreator(QString::fromUtf8(AfxGetAppName().GetString()));
            return std::unique_ptr<QPaintDevice>(std::move(pdf));
        },
        [&](QPainter& painter) {
            CPageDC dc(painter);
            draw(&dc);
        },
        reason);
}

void AfxPreparePdfExportPage(QPdfWriter& pdf)
{
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
}
