#pragma once

#include <afx/ui/drawing/CDCSurface.h>

#include <QFont>

class QColor;
class QPainter;

// A QColor from a COLORREF laid out 0x00BBGGRR.
QColor AfxColourOf(COLORREF colour);

// What the surfaces over a QPainter share: the drawing area, and text with its
// upper-left corner at the point given, filled behind with the background
// colour when the background mode is opaque. The painter's state is saved
// when the surface is made and restored when it goes, so the painter's owner
// gets it back as it was. The font is the painter's until one is selected.
class PainterSurface : public CDCSurface {
public:
    PainterSurface(QPainter& painter, const CRect& area);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    CRect area() const override { return m_area; }
    void textOut(CPoint topLeft, std::string_view text, const AfxTextAttributes& attributes) override;
    void fillRect(const CRect& rect, COLORREF colour) override;
    void selectFont(const LOGFONT& font) override;
    CSize textExtent(std::string_view text) const override;
    TEXTMETRIC textMetrics() const override;
    // The device's dots per inch over the painter's scale: a page laid out
    // in screen pixels has 96 whatever the printer's resolution.
    int unitsPerInch() const override;

protected:
    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
    CRect m_area;
    // The painter's font when the surface was made.
    QFont m_deviceFont;
};
