#pragma once

#include <afx/core/objects/CRect.h>

#include <vector>

// The pixels of the integer line from `from` to `to`, `to` itself left out,
// that lie inside clip (left and top included, right and bottom not). Each
// step along the longer axis takes one pixel; the shorter axis follows the
// ideal line rounded to the nearest pixel, halves away from `from`. The work
// is bounded by the clip's size, however far outside it the ends lie.
void RasterizeLine(CPoint from, CPoint to, const CRect& clip, std::vector<CPoint>& pixels);
