#include <afx/ui/drawing/DeviceLineRasterizer.h>
#include <afx/ui/drawing/LineRasterizer.h>

#include "RowTestName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<LONG, LONG>>;

Pixels pixelsOf(const std::vector<CRect>& runs)
{
    Pixels pixels;
    for (const CRect& run : runs) {
        for (LONG y = run.top; y < run.bottom; ++y) {
            for (LONG x = run.left; x < run.right; ++x)
                EXPECT_TRUE(pixels.insert({x, y}).second) << "pixel " << x << "," << y << " drawn twice";
        }
    }
    return pixels;
}

Pixels rectangle(LONG left, LONG top, LONG right, LONG bottom)
{
    std::vector<CRect> runs{CRect(left, top, right, bottom)};
    return pixelsOf(runs);
}

Pixels unionOf(std::initializer_list<Pixels> parts)
{
    Pixels pixels;
    for (const Pixels& part : parts)
        pixels.insert(part.begin(), part.end());
    return pixels;
}

const CRect kWide(-1000, -1000, 1000, 1000);

struct UnitLineCase {
    const char* name;
    CPoint from;
    CPoint to;
    LONG origin;
};

void PrintTo(const UnitLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceLineAtScaleOneTest : public ::testing::TestWithParam<UnitLineCase> {};

// One device pixel to a unit: the line is the unit rasteriser's, where the
// device's origin puts it.
TEST_P(DeviceLineAtScaleOneTest, GivesTheUnitRasterizersPixels)
{
    const UnitLineCase& c = GetParam();
    std::vector<CPoint> units;
    RasterizeLine(c.from, c.to, kWide, units);
    Pixels expected;
    for (const CPoint& unit : units)
        expected.insert({unit.x + c.origin, unit.y + c.origin});

    std::vector<CRect> runs;
    const DeviceAxis axis{1.0, c.origin};
    RasterizeLineOnDevice(c.from, c.to, axis, axis, kWide, runs);
    EXPECT_EQ(pixelsOf(runs), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, DeviceLineAtScaleOneTest,
                         ::testing::Values(UnitLineCase{"Horizontal", {1, 2}, {7, 2}, 0},
                                           UnitLineCase{"VerticalUpward", {3, 9}, {3, 1}, 0},
                                           UnitLineCase{"Diagonal", {0, 0}, {6, 6}, 0},
                                           UnitLineCase{"ShallowWithHalves", {0, 0}, {4, 1}, 0},
                                           UnitLineCase{"ShallowWithHalvesBackward", {4, 1}, {0, 0}, 0},
                                           UnitLineCase{"FallingWithHalves", {0, 3}, {4, 2}, 0},
                                           UnitLineCase{"Steep", {0, 0}, {1, 5}, 0},
                                           UnitLineCase{"SteepBackwardMovedOrigin", {5, 9}, {2, 0}, 7}),
                         RowTestName<UnitLineCase>);

struct StraightLineCase {
    const char* name;
    CPoint from;
    CPoint to;
    double scale;
    LONG origin;
    Pixels pixels;
};

void PrintTo(const StraightLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceStraightLineTest : public ::testing::TestWithParam<StraightLineCase> {};

// Unit u covers the device pixels from floor(scale * u + 0.5) + origin up to
// those of u + 1; the expected pixels below are worked out from that by hand.
TEST_P(DeviceStraightLineTest, CoversTheDevicePixelsOfItsUnitsAndLeavesTheEndOut)
{
    const StraightLineCase& c = GetParam();
    std::vector<CRect> runs;
    const DeviceAxis axis{c.scale, c.origin};
    RasterizeLineOnDevice(c.from, c.to, axis, axis, kWide, runs);
    EXPECT_EQ(pixelsOf(runs), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DeviceStraightLineTest,
    ::testing::Values(
        // Units 1 to 4 of row 2: columns 2 to 9, rows 4 and 5.
        StraightLineCase{"HorizontalAtTwo", {1, 2}, {5, 2}, 2.0, 0, rectangle(2, 4, 10, 6)},
        // Columns: edges 1.5 and 7.5 round to 2 and 8; rows: 3 and 4.5 round to 3 and 5.
        StraightLineCase{"HorizontalAtOneAndAHalf", {1, 2}, {5, 2}, 1.5, 0, rectangle(2, 3, 8, 5)},
        // Units 4, 3 and 2 of column 2: rows 6 to 14, columns 6 to 8.
        StraightLineCase{"VerticalUpwardAtThree", {2, 4}, {2, 1}, 3.0, 0, rectangle(6, 6, 9, 15)},
        // Units 0 to 3 of row 0 from a window at device pixel 7: columns 7 to 11, row 7 alone.
        StraightLineCase{"HorizontalAtOneAndAQuarterMoved", {0, 0}, {4, 0}, 1.25, 7, rectangle(7, 7, 12, 8)},
        // Up from a lowest point in row 5: the line's centre at column u is
        // 17.5 - u, its rows from 16 - u up to 19 - u, but none below row 5's
        // last device row, 17.
        StraightLineCase{
            "LeavingALowestPointAtThree",
            {0, 5},
            {1, 4},
            3.0,
            0,
            unionOf({rectangle(0, 16, 1, 18), rectangle(1, 15, 2, 18), rectangle(2, 14, 3, 17)})}),
    RowTestName<StraightLineCase>);

struct DiagonalCase {
    const char* name;
    CPoint from;
    CPoint to;
    double scale;
};

void PrintTo(const DiagonalCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceDiagonalTest : public ::testing::TestWithParam<DiagonalCase> {};

// No staircase of whole units: each device pixel along the line takes the
// pixels across that lie within half a unit of the ideal line through the
// units' centres, kept to the pixels of the units between the ends, each edge
// half a pixel off at most, with no gap and the end unit left out.
TEST_P(DeviceDiagonalTest, FollowsTheIdealLineWithinHalfADevicePixel)
{
    const DiagonalCase& c = GetParam();
    const double s = c.scale;
    const LONG origin = 3;
    std::vector<CRect> runs;
    const DeviceAxis axis{s, origin};
    RasterizeLineOnDevice(c.from, c.to, axis, axis, kWide, runs);

    const bool bAlongX = std::abs(c.to.x - c.from.x) >= std::abs(c.to.y - c.from.y);
    const double fromMajor = bAlongX ? c.from.x : c.from.y;
    const double toMajor = bAlongX ? c.to.x : c.to.y;
    const double fromMinor = bAlongX ? c.from.y : c.from.x;
    const double toMinor = bAlongX ? c.to.y : c.to.x;
    const auto centre = [&](double unit) { return s * (unit + 0.5) + origin; };
    const double slope = (toMinor - fromMinor) / (toMajor - fromMajor);

    std::map<LONG, std::pair<LONG, LONG>> acrossAt;
    for (const CRect& run : runs) {
        const LONG major = bAlongX ? run.left : run.top;
        EXPECT_EQ(bAlongX ? run.Width() : run.Height(), 1);
        EXPECT_TRUE(
            acrossAt.emplace(major, bAlongX ? std::pair(run.top, run.bottom) : std::pair(run.left, run.right))
                .second);
    }
    const auto edge = [&](double unit) { return static_cast<LONG>(std::floor(s * unit + 0.5)) + origin; };
    const LONG first = toMajor > fromMajor ? edge(fromMajor) : edge(toMajor + 1);
    const LONG last = toMajor > fromMajor ? edge(toMajor) - 1 : edge(fromMajor + 1) - 1;
    ASSERT_EQ(acrossAt.size(), static_cast<size_t>(last - first + 1));
    EXPECT_EQ(acrossAt.begin()->first, first);
    EXPECT_EQ(acrossAt.rbegin()->first, last);
    const double boxLow = static_cast<double>(edge(std::min(fromMinor, toMinor)));
    const double boxHigh = static_cast<double>(edge(std::max(fromMinor, toMinor) + 1));
    for (const auto& [major, across] : acrossAt) {
        const double ideal = centre(fromMinor) + (major + 0.5 - centre(fromMajor)) * slope;
        EXPECT_LE(std::abs(across.first - std::max(ideal - 0.5 * s, boxLow)), 0.5 + 1e-9)
            << "device pixel " << major;
        EXPECT_LE(std::abs(across.second - std::min(ideal + 0.5 * s, boxHigh)), 0.5 + 1e-9)
            << "device pixel " << major;
        EXPECT_LT(across.first, across.second) << "device pixel " << major;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, DeviceDiagonalTest,
                         ::testing::Values(DiagonalCase{"ShallowAtOneAndAQuarter", {0, 0}, {10, 3}, 1.25},
                                           DiagonalCase{"ShallowAtOneAndAHalf", {0, 0}, {10, 3}, 1.5},
                                           DiagonalCase{"SteepAtTwo", {0, 0}, {3, 10}, 2.0},
                                           DiagonalCase{"FallingBackwardAtThree", {10, 0}, {0, 10}, 3.0},
                                           DiagonalCase{
                                               "RisingAtOneAndThreeQuarters", {0, 12}, {9, 2}, 1.75}),
                         RowTestName<DiagonalCase>);

TEST(DeviceLineRasterizerTest, StaysInsideTheClipHoweverFarItsEndsLie)
{
    std::vector<CRect> runs;
    const DeviceAxis axis{2.0, 0};
    RasterizeLineOnDevice(CPoint(-1000000000, 5), CPoint(1000000000, 5), axis, axis, CRect(0, 0, 100, 100),
                          runs);
    EXPECT_EQ(pixelsOf(runs), rectangle(0, 10, 100, 12));
}

TEST(DeviceLineRasterizerTest, DrawsNothingForALineOfNoLength)
{
    std::vector<CRect> runs;
    const DeviceAxis axis{2.0, 0};
    RasterizeLineOnDevice(CPoint(4, 4), CPoint(4, 4), axis, axis, kWide, runs);
    EXPECT_TRUE(runs.empty());
}

} // namespace
