#include "DeviceLineRasterizer.h"

#include <algorithm>
#include <cmath>

std::int64_t DeviceAxis::PixelOf(std::int64_t unit) const
{
    return static_cast<std::int64_t>(std::floor(scale * static_cast<double>(unit) + 0.5)) + origin;
}

namespace {

// One axis of a line: its ends in units and the device axis they lie on.
struct LineAxis {
    std::int64_t from;
    std::int64_t to;
    const DeviceAxis& device;
    std::int64_t clipLow;
    std::int64_t clipHigh;
};

// The pixel nearest to the pixel edge at position, halves toward the way
// the line goes, so that at a scale of 1 the line's pixels are those of
// RasterizeLine, which rounds halves away from its start.
std::int64_t nearestEdge(double position, bool bIncreasing)
{
    return static_cast<std::int64_t>(bIncreasing ? std::floor(position + 0.5) : std::ceil(position - 0.5));
}

} // namespace

void RasterizeLineOnDevice(CPoint from, CPoint to, const DeviceAxis& x, const DeviceAxis& y,
                           const CRect& clip, std::vector<CRect>& runs)
{
    const LineAxis alongX{from.x, to.x, x, clip.left, clip.right};
    const LineAxis alongY{from.y, to.y, y, clip.top, clip.bottom};
    const bool bMajorX = std::abs(alongX.to - alongX.from) >= std::abs(alongY.to - alongY.from);
    const LineAxis& major = bMajorX ? alongX : alongY;
    const LineAxis& minor = bMajorX ? alongY : alongX;
    const std::int64_t length = major.to - major.from;
    if (length == 0)
        return;

    // The pixels of the units from `from` up to, not including, `to`; one at
    // least, should the units be smaller than a pixel.
    std::int64_t first = length > 0 ? major.device.PixelOf(major.from) : major.device.PixelOf(major.to + 1);
    std::int64_t last =
        (length > 0 ? major.device.PixelOf(major.to) : major.device.PixelOf(major.from + 1)) - 1;
    last = std::max(last, first);
    first = std::max(first, major.clipLow);
    last = std::min(last, major.clipHigh - 1);

    // Across, the line keeps to the pixels of the units between its ends, one
    // pixel at least, should the units be smaller than a pixel.
    const std::int64_t lowest = minor.device.PixelOf(std::min(minor.from, minor.to));
    const std::int64_t highest =
        std::max(minor.device.PixelOf(std::max(minor.from, minor.to) + 1), lowest + 1);
    const double slope = static_cast<double>(minor.to - minor.from) / static_cast<double>(length);
    const bool bMinorIncreasing = minor.to >= minor.from;
    const double halfUnit = 0.5 * minor.device.scale;
    for (std::int64_t pixel = first; pixel <= last; ++pixel) {
        // The pixel's centre in units, and the line's centre across there.
        const double along = (static_cast<double>(pixel - major.device.origin) + 0.5) / major.device.scale;
        const double across =
            static_cast<double>(minor.from) + 0.5 + (along - static_cast<double>(major.from) - 0.5) * slope;
        const double centre = minor.device.scale * across + static_cast<double>(minor.device.origin);
        std::int64_t low = nearestEdge(centre - halfUnit, bMinorIncreasing);
        std::int64_t high = nearestEdge(centre + halfUnit, bMinorIncreasing);
        if (high <= low)
            high = low + 1;
        low = std::clamp(low, lowest, highest - 1);
        high = std::clamp(high, low + 1, highest);
        low = std::max(low, minor.clipLow);
        high = std::min(high, minor.clipHigh);
        if (low >= high)
            continue;
        const auto side = [](std::int64_t value) { return static_cast<LONG>(value); };
        if (bMajorX)
            runs.emplace_back(side(pixel), side(low), side(pixel + 1), side(high));
        else
            runs.emplace_back(side(low), side(pixel), side(high), side(pixel + 1));
    }
}
