#pragma once

#include <afx/ui/drawing/CPainterDC.h>

#include <QPainter>
#include <QWidget>

// The painter a paint device context draws with, made before the device context
// itself so that it can be handed to it.
struct AfxPaintDCPainter {
    explicit AfxPaintDCPainter(QWidget* widget) : m_painter(widget) {}
    QPainter m_painter;
};

// The device context a window paints its client area with while it repaints:
// pixel lines on the window's widget, and WindowFromDC gives the window.
class CPaintDC : private AfxPaintDCPainter, public CPainterDC {
public:
    explicit CPaintDC(CWnd* pWnd);
};
