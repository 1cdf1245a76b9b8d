#pragma once

#include <afx/core/objects/CRect.h>
#include <afx/ui/drawing/CFont.h>
#include <afx/ui/drawing/CPen.h>

#include <string_view>

// How a text's background is painted: OPAQUE fills the text's box with the
// background colour first, TRANSPARENT leaves what lies under it.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

struct AfxTextAttributes {
    COLORREF textColour;
    COLORREF backgroundColour;
    int backgroundMode;
};

// What a device context draws on. The device context keeps the drawing state
// (position, pen, colours) and hands every operation over, with the state it
// needs, in the order the program made it: a recording surface keeps the
// sequence, a painter surface paints it, a discarding one drops it. The
// surface keeps the selected font, which it draws and measures text in.
class CDCSurface {
public:
    virtual ~CDCSurface() = default;

    // The drawing area of a surface that belongs to no window (a page, an
    // image), in the device context's units.
    virtual CRect area() const = 0;

    virtual void moveTo(CPoint point) { static_cast<void>(point); }
    // A line from from to to, to itself left out.
    virtual void lineTo(CPoint from, CPoint to, const LOGPEN& pen) = 0;
    virtual void selectPen(const LOGPEN& pen) { static_cast<void>(pen); }
    virtual void setTextColour(COLORREF colour) { static_cast<void>(colour); }
    // A text whose upper-left corner is topLeft.
    virtual void textOut(CPoint topLeft, std::string_view text, const AfxTextAttributes& attributes) = 0;
    // The rectangle from its left and top edges up to, not including, its
    // right and bottom ones, filled with colour.
    virtual void fillRect(const CRect& rect, COLORREF colour) = 0;

    // Draws and measures text in font from now on; a LOGFONT of no height and
    // no face is the surface's own font.
    virtual void selectFont(const LOGFONT& font) = 0;
    // The advance and the height of text in the selected font.
    virtual CSize textExtent(std::string_view text) const = 0;
    virtual TEXTMETRIC textMetrics() const = 0;
    // How many of the surface's units make an inch.
    virtual int unitsPerInch() const = 0;
};
