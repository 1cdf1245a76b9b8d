#include "writers/AfxExportWriters.h"

#include "dialogs/AfxScreenFont.h"
#include "drawing/CPainterDC.h"
#include "writers/AfxWriteWholeFile.h"

#include <QBuffer>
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
