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
    // A surface of nUnitsPerInch units to the inch, or with 0 the painter's
    // device's own dots per inch.
    PainterSurface(QPainter& painter, const CRect& area, int nUnitsPerInch = 0);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    CRect area() const override { return m_area; }
    void textOut(CPoint topLeft, std::string_view text, const AfxTextAttributes& attributes) override;
    void fillRect(const CRect& rect, COLORREF colour) override;
    void selectFont(const LOGFONT& font) override;
    CSize textExtent(std::string_view text) const override;
    TEXTMETRIC textMetrics() const override;
    int unitsPerInch() const override { return m_nUnitsPerInch; }

protected:
    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
    CRect m_area;
    // The painter's font when the surface was made.
    QFont m_deviceFont;
    int m_nUnitsPerInch;
};
