#pragma once

#include <afx/ui/drawing/CDCSurface.h>

// A surface that drops everything drawn on it: a drawing timed on it takes
// the drawing routine's time alone, without a rasteriser's. Its text measures
// nothing.
class DiscardingSurface : public CDCSurface {
public:
    explicit DiscardingSurface(const CRect& area) : m_area(area) {}

    CRect area() const override { return m_area; }
    void lineTo(CPoint, CPoint, const LOGPEN&) override {}
    void textOut(CPoint, std::string_view, const AfxTextAttributes&) override {}
    void fillRect(const CRect&, COLORREF) override {}
    void selectFont(const LOGFONT&) override {}
    CSize textExtent(std::string_view) const override { return CSize(); }
    TEXTMETRIC textMetrics() const override { return TEXTMETRIC{}; }
    int unitsPerInch() const override { return 96; }

private:
    CRect m_area;
};
