#pragma once

#include <afx/ui/drawing/CDC.h>

class QPainter;
class QPaintDevice;

// The device context of one printed page: a painter active on a paged device
// (a QPrinter, a QPdfWriter), for printing, print preview and the PDF export.
//
// The page is laid out like a screen of AFX_SCREEN_DPI (96) pixels per inch
// laid on the paper: one unit is 1/96 inch, the origin is the printable
// area's upper-left corner, and the drawing area is the printable area in
// those units (A4 with 10 mm margins: 718 by 1047). A pen of width 1 is 1/96
// inch wide and text is the screen's font at its screen size (9 points), so
// the page reads like the window: the layout's marks and offsets are counted
// in screen pixels (ticks 6 high, the value label 69 from the edge), and at
// the printer's own resolution they would shrink to specks and the label
// would run off the paper. Lines are vectors, end points left out.
//
// The painter's state is given back as it was when the device context goes.
class CPageDC : public CDC {
    DECLARE_DYNAMIC(CPageDC)
public:
    // A page printed on the painter's paged device.
    explicit CPageDC(QPainter& painter);
    // A page shown on pixels, as the print preview shows it: the same area and
    // units as the printed page, the painter's transform mapping the units onto
    // the pixels at the preview's own scale. Lines are rasterised, each unit
    // filling the pixels it covers, so every line is solid in its colour at
    // any scale.
    CPageDC(QPainter& painter, const CRect& area);
};

// The printable area of a paged device in page units, from (0, 0).
CRect AfxPageArea(const QPaintDevice& device);
