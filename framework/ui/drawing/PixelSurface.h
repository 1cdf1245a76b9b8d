#pragma once

#include "drawing/PainterSurface.h"

#include <vector>

class QColor;
class QTransform;

// A painter surface on pixels (a widget, an image): lines of the thinnest pen
// are rasterised here, so that their end point stays undrawn, as QPainter's
// own lines would draw it, and each unit fills the device pixels it covers
// when the painter scales (a high-density screen, a page shown for the
// screen). A wider pen is drawn by QPainter with round ends.
class PixelSurface : public PainterSurface {
public:
    PixelSurface(QPainter& painter, const CRect& area);

    void lineTo(CPoint from, CPoint to, const LOGPEN& pen) override;

private:
    void fillUnits(QPainter& painter, const QTransform& toDevice, const QColor& colour);

    std::vector<CPoint> m_pixels;
};
