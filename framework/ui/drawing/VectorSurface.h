#pragma once

#include <afx/ui/drawing/PainterSurface.h>

// A painter surface on a vector device (an SVG, a page). A line of the
// thinnest pen is a stroke one unit wide along the pixels a pixel surface
// would fill: from the near edge of the start point to the near edge of the
// end point, so the end point stays undrawn there too. A wider pen strokes
// from centre to centre with round ends.
class VectorSurface : public PainterSurface {
public:
    VectorSurface(QPainter& painter, const CRect& area, int nUnitsPerInch = 0);

    void lineTo(CPoint from, CPoint to, const LOGPEN& pen) override;
};
