/*
 * Turns each drawing call into an AfxDrawingOperation appended to one list, so the list's order is
 * the order of the calls. Each record fills in the fields its kind uses and leaves the others at
 * defaults. Selecting a font also changes state: the font is remembered, and later text
 * measurements depend on it. Descriptions are made from the records on request, so recording
 * itself formats nothing.
 */
#include "RecordingSurface.h"

#include <afx/core/strings/CString.h>
#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/AfxQtFont.h>

#include <QFontMetrics>

namespace {

std::string describePen(const LOGPEN& pen)
{
    // Styles other than solid and null all come out as "?", so two such pens can't be told apart
    // by style. A COLORREF holds red in its low byte: RGB(255, 0, 0) prints as 0x0000FF.
    const char* style = pen.lopnStyle == PS_SOLID ? "PS_SOLID" : pen.lopnStyle == PS_NULL ? "PS_NULL" : "?";
    return AfxFormatInCLocale("%s, %d, 0x%06X", style, static_cast<int>(pen.lopnWidth.x),
                              static_cast<unsigned>(pen.lopnColor));
}

} // namespace

std::string AfxDrawingOperation::describe() const
{
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    switch (kind) {
    case moveTo:
        return AfxFormatInCLocale("MoveTo(%d, %d)", x, y);
    case lineTo:
        return AfxFormatInCLocale("LineTo(%d, %d)", x, y);
    case selectPen:
        return "SelectObject(" + describePen(pen) + ")";
    case setTextColour:
        return AfxFormatInCLocale("SetTextColor(0x%06X)", static_cast<unsigned>(colour));
    case textOut:
        // The text colour is recorded but not printed, so a check on it must read the operation
        // itself.
        return AfxFormatInCLocale("TextOut(%d, %d, \"%s\")", x, y, text.c_str());
    case fillRect:
        return AfxFormatInCLocale("FillRect(%d, %d, %d, %d, 0x%06X)", static_cast<int>(rect.left),
                                  static_cast<int>(rect.top), static_cast<int>(rect.right),
                                  static_cast<int>(rect.bottom), static_cast<unsigned>(colour));
    case selectFont:
        return AfxFormatInCLocale("SelectObject(%d, %d, \"%s\")", static_cast<int>(font.lfHeight),
                                  static_cast<int>(font.lfWeight), font.lfFaceName);
    }
    // Reached only when kind holds a value outside the enumeration.
    return "?";
}

void RecordingSurface::moveTo(CPoint point)
{
    m_operations.push_back({AfxDrawingOperation::moveTo, point, LOGPEN{}, 0, {}});
}

void RecordingSurface::lineTo(CPoint, CPoint to, const LOGPEN& pen)
{
    // The start point is dropped; only the end point is kept.
    m_operations.push_back({AfxDrawingOperation::lineTo, to, pen, 0, {}});
}

void RecordingSurface::selectPen(const LOGPEN& pen)
{
    m_operations.push_back({AfxDrawingOperation::selectPen, CPoint(), pen, 0, {}});
}

void RecordingSurface::setTextColour(COLORREF colour)
{
    m_operations.push_back({AfxDrawingOperation::setTextColour, CPoint(), LOGPEN{}, colour, {}});
}

void RecordingSurface::textOut(CPoint topLeft, std::string_view text, const AfxTextAttributes& attributes)
{
    // The view is copied into a string, so the record stays valid after the caller's text is gone.
    m_operations.push_back(
        {AfxDrawingOperation::textOut, topLeft, LOGPEN{}, attributes.textColour, std::string(text)});
}

void RecordingSurface::fillRect(const CRect& rect, COLORREF colour)
{
    AfxDrawingOperation operation{AfxDrawingOperation::fillRect, CPoint(), LOGPEN{}, colour, {}};
    // Set by name because rect comes after text, the last member the initialiser above reaches.
    operation.rect = rect;
    m_operations.push_back(operation);
}

void RecordingSurface::selectFont(const LOGFONT& font)
{
    // Kept apart from the record because textExtent and textMetrics measure with it.
    m_font = font;
    AfxDrawingOperation operation{AfxDrawingOperation::selectFont, CPoint(), LOGPEN{}, 0, {}};
    operation.font = font;
    m_operations.push_back(operation);
}

CSize RecordingSurface::textExtent(std::string_view text) const
{
    const QFontMetrics metrics(AfxQtFont(m_font, AfxScreenFont()));
    // The length is passed because a string_view need not end in a null. The height is the font's,
    // whatever the text, so empty text measures zero wide but a full line high.
    return CSize(
        metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
        metrics.height());
}

TEXTMETRIC RecordingSurface::textMetrics() const
{
    const QFont font = AfxQtFont(m_font, AfxScreenFont());
    return AfxTextMetricsOf(QFontMetrics(font), font);
}

std::vector<std::string> RecordingSurface::descriptions() const
{
    std::vector<std::string> described;
    described.reserve(m_operations.size());
    for (const AfxDrawingOperation& operation : m_operations)
        described.push_back(operation.describe());
    return described;
}
