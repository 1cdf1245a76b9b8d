/*
 * Draws into a white image in memory, then encodes it as PNG into the file.
 */
#include "AfxExportWriters.h"

#include "AfxExportFile.h"
#include "AfxScreenFont.h"
#include "CPainterDC.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>

BOOL AfxWritePngFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, CString& reason)
{
    QImage image(static_cast<int>(clientSize.cx), static_cast<int>(clientSize.cy), QImage::Format_RGB32);
    if (image.isNull()) {
        reason = "There is not enough memory for an image of that size";
        return FALSE;
    }
    // 96 dots per inch, whatever the screen here has: the image is the same everywhere.
    image.setDotsPerMeterX(3780);
    // 96 / 0.0254 is about 3779.5 dots per metre, rounded to 3780.
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(AfxScreenFont());
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        draw(&dc);
    }
    // The file is truncated only now, so an image that could not be allocated leaves an existing
    // file as it was.
    QFile file;
    if (!AfxOpenExportFile(file, lpszPathName, reason))
        return FALSE;
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        reason = CString(writer.errorString().toStdString());
        return FALSE;
    }
    return AfxCloseExportFile(file, reason);
}
