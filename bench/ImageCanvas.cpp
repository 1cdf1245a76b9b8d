/*
 * Holds an image, a painter active on it and a device context over that painter, which must be set
 * up in this order and taken down in reverse.
 */
#include "ImageCanvas.h"

#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/CPainterDC.h>

#include <QImage>
#include <QPainter>

struct ImageCanvas::Parts {
    Parts(int width, int height) : image(width, height, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setFont(AfxScreenFont());
    }

    QImage image;
    QPainter painter;
    std::unique_ptr<CPainterDC> dc;
};

ImageCanvas::ImageCanvas(int width, int height) : m_parts(std::make_unique<Parts>(width, height))
{
    m_parts->dc = std::make_unique<CPainterDC>(m_parts->painter, nullptr, CPainterDC::pixelLines);
}

ImageCanvas::~ImageCanvas()
{
    // The context goes first because it was built on the painter, and painting must end before the
    // image is destroyed.
    m_parts->dc.reset();
    m_parts->painter.end();
}

CDC* ImageCanvas::dc()
{
    return m_parts->dc.get();
}

const QImage& ImageCanvas::image() const
{
    return m_parts->image;
}
