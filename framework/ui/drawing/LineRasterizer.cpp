/*
 * Turns a line into pixels by stepping along its longer axis and computing the shorter coordinate
 * afresh at each step. The range of steps is cut to the clip before the loop starts, so distant
 * ends cost nothing, and no error builds up from skipped steps.
 */
#include "LineRasterizer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Products of two coordinate differences need 66 bits.
__extension__ using Wide = __int128;

struct Axis {
    std::int64_t start;
    std::int64_t length; // absolute difference
    int step;            // +1 or -1
};

Axis axisOf(LONG from, LONG to)
{
    // Widened before subtracting, so ends at opposite extremes of LONG do not overflow.
    const std::int64_t difference = static_cast<std::int64_t>(to) - from;
    return Axis{from, difference < 0 ? -difference : difference, difference < 0 ? -1 : 1};
}

// The steps i (0 <= i < count) at which start + i * step lies in [low, high).
void visibleSteps(const Axis& axis, std::int64_t low, std::int64_t high, std::int64_t count,
                  std::int64_t& first, std::int64_t& last)
{
    if (axis.step > 0) {
        first = low - axis.start;
        last = high - 1 - axis.start;
    } else {
        // Going down from 10 with a clip of [3, 8), steps 3 to 7 give 7 down to 3.
        first = axis.start - (high - 1);
        last = axis.start - low;
    }
    first = std::max<std::int64_t>(first, 0);
    // The limit of count - 1 leaves the end point out. When nothing is visible, last falls below
    // first and the loop does not run.
    last = std::min<std::int64_t>(last, count - 1);
}

} // namespace

void RasterizeLine(CPoint from, CPoint to, const CRect& clip, std::vector<CPoint>& pixels)
{
    const Axis x = axisOf(from.x, to.x);
    const Axis y = axisOf(from.y, to.y);
    const bool alongX = x.length >= y.length;
    const Axis& major = alongX ? x : y;
    const Axis& minor = alongX ? y : x;
    const std::int64_t count = major.length;
    // Both lengths are zero here, and the division below needs a count above zero.
    if (count == 0)
        return;

    std::int64_t first = 0;
    std::int64_t last = -1;
    if (alongX)
        visibleSteps(major, clip.left, clip.right, count, first, last);
    else
        visibleSteps(major, clip.top, clip.bottom, count, first, last);

    for (std::int64_t i = first; i <= last; ++i) {
        // Adding half the divisor rounds to nearest. From (0, 0) to (4, 2) the offsets are 0, 1,
        // 1, 2, so the half at step 1 moves away from the start.
        const std::int64_t minorOffset =
            static_cast<std::int64_t>((Wide{2} * i * minor.length + count) / (Wide{2} * count));
        const std::int64_t majorAt = major.start + i * major.step;
        const std::int64_t minorAt = minor.start + minorOffset * minor.step;
        const std::int64_t px = alongX ? majorAt : minorAt;
        const std::int64_t py = alongX ? minorAt : majorAt;
        // The longer axis is already inside the clip; this drops steps whose shorter coordinate is
        // not.
        if (px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom)
            pixels.push_back(CPoint(static_cast<int>(px), static_cast<int>(py)));
    }
}
