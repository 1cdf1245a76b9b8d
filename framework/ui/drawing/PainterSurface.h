#pragma once

#include <afx/ui/drawing/CDCSurface.h>

class QColor;
class QPainter;

// A QColor from a COLORREF laid out 0x00BBGGRR.
QColor AfxColourOf(COLORREF colour);

// What the surfaces over a QPainter share: the drawing area, and text with its
// upper-left corner at the point given, filled behind with the background
// colour when the background mode is opaque. The painter's state is saved
// when the surface is made and restored when it goes, so the painter's owner
// gets it back as it was. The font is the painter's.
class PainterSurface : public CDCSurface {
public:
    PainterSurface(QPainter& painter, const CRect& area);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    CRect area() const override { return m_area; }
    void textOut(CPoint topLeft, std::string_view text, const AfxTextAttributes& attributes) override;

protected:
    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
    CRect m_area;
};
