#pragma once

#include <afx/ui/drawing/CDCSurface.h>

#include <string>
#include <vector>

// One operation that reached a device context, with what it was given.
struct AfxDrawingOperation {
    enum Kind { moveTo, lineTo, selectPen, setTextColour, textOut, fillRect, selectFont };

    Kind kind;
    CPoint point;      // moveTo, lineTo (the end point), textOut (the upper-left corner)
    LOGPEN pen{};      // lineTo (the pen drawn with), selectPen
    COLORREF colour{}; // setTextColour, textOut (the text colour), fillRect
    std::string text;  // textOut
    CRect rect{};      // fillRect
    LOGFONT font{};    // selectFont

    // The operation as the program wrote it: "LineTo(1, 148)",
    // "SelectObject(PS_SOLID, 1, 0x0000FF)", "TextOut(0, 152, "0.0000")",
    // "FillRect(0, 0, 10, 1, 0x000000)", "SelectObject(-16, 700, "Serif")".
    std::string describe() const;
};

// A surface that draws nothing and keeps every operation in order, for
// anything that needs to know exactly what a drawing did. Its text measures
// as it would in the screen's font (AfxScreenFont) or the font selected.
class RecordingSurface : public CDCSurface {
public:
    explicit RecordingSurface(const CRect& area) : m_area(area) {}

    CRect area() const override { return m_area; }
    void moveTo(CPoint point) override;
    void lineTo(CPoint from, CPoint to, const LOGPEN& pen) override;
    void selectPen(const LOGPEN& pen) override;
    void setTextColour(COLORREF colour) override;
    void textOut(CPoint topLeft, std::string_view text, const AfxTextAttributes& attributes) override;
    void fillRect(const CRect& rect, COLORREF colour) override;
    void selectFont(const LOGFONT& font) override;
    CSize textExtent(std::string_view text) const override;
    TEXTMETRIC textMetrics() const override;
    int unitsPerInch() const override { return 96; }

    const std::vector<AfxDrawingOperation>& operations() const { return m_operations; }
    // Every operation described, in order.
    std::vector<std::string> descriptions() const;

private:
    CRect m_area;
    LOGFONT m_font{};
    std::vector<AfxDrawingOperation> m_operations;
};
