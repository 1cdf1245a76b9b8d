#pragma once

#include <afx/core/objects/CRect.h>

#include <cstdint>
#include <vector>

// How the units of a drawing lie on a device's pixels along one axis: unit u
// covers the pixels from PixelOf(u) up to PixelOf(u + 1), its edges at
// scale * u + origin rounded to the nearest pixel edge, halves up. The origin
// is a whole pixel, so a drawing lands on the same pixels wherever it is.
struct DeviceAxis {
    double scale;
    std::int64_t origin;

    std::int64_t PixelOf(std::int64_t unit) const;
};

// The device pixels of the line of one unit's thickness from `from` to `to`,
// `to` itself left out, as runs of pixels (rectangles) that lie inside clip (a
// rectangle of device pixels). Along the longer axis the line covers the
// pixels of the units from `from` up to `to`; each of those pixels takes the
// pixels across whose centres lie within half a unit of the ideal line from
// the centre of `from` to the centre of `to`, and at least one, but none
// beyond the pixels of the units between the ends' rows (or columns): a line
// leaving the curve's lowest point does not reach below it. At a scale of 1
// these are RasterizeLine's pixels. The work is bounded by the clip's size.
void RasterizeLineOnDevice(CPoint from, CPoint to, const DeviceAxis& x, const DeviceAxis& y,
                           const CRect& clip, std::vector<CRect>& runs);
