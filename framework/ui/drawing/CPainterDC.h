#pragma once

#include <afx/ui/drawing/CDC.h>

class QPainter;

// A device context over a QPainter that is active on a widget, an image or a
// vector device (an SVG). The painter must stay active while the device
// context lives; its state is given back as it was when the device context goes.
//
// A window's paint device context (CPaintDC) is
//     CPainterDC(painter, pWnd->GetSafeHwnd(), CPainterDC::pixelLines)
// over a painter on the window's widget: WindowFromDC then yields that window,
// and the graph takes the window's client area. With a null hWnd the device
// context paints no window and its drawing area is the painter's device, from
// (0, 0) to its width and height, or the area given.
//
// Lines are rasterised by the layer on pixels (pixelLines) or stroked as
// vectors (vectorLines); either way a line's end point stays undrawn. The
// text is drawn in the painter's font.
class CPainterDC : public CDC {
    DECLARE_DYNAMIC(CPainterDC)
public:
    enum Lines { pixelLines, vectorLines };

    CPainterDC(QPainter& painter, HWND hWnd, Lines lines);
    // With the drawing area given, in the painter's units: an image of a high
    // density has more pixels than its drawing has units.
    CPainterDC(QPainter& painter, HWND hWnd, Lines lines, const CRect& area);
};
