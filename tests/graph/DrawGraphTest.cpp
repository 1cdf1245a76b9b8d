/*
 * Draws small Fourier series onto a recording device context and compares the pen, line and text
 * operations with expected ones, so the checks rest on exact coordinates instead of pixels. Series
 * text becomes a document through OpenSeries, DrawGraph draws it, and the result comes back as
 * description strings or as the points CurvePoints picks out. An area W pixels wide has W + 1
 * columns, numbered 0 to W, and most expected numbers follow from that. Descriptions are matched
 * literally, so a changed number format or order of operations fails a test even where the picture
 * would look the same.
 */
#include "GraphTestSupport.h"

#include "GraphLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Operations = std::vector<std::string>;

// After the header each line holds amplitude, frequency and phase, so this is a sine of amplitude
// 1 with a period of 0.02 s. The tick labels follow from it: 2.00e-03 is a tenth of the period,
// 2.00e-01 a tenth of the span from -1 to 1.
const std::string kFiftyHertz = "FOURIER one term\n1 50 0\n";
// A COLORREF keeps red in its lowest byte, so 0x0000FF is red, while the 0xFF0000 of the text
// colour is blue.
const std::string kCurvePen = "SelectObject(PS_SOLID, 1, 0x0000FF)";
const std::string kEntryPen = "SelectObject(PS_SOLID, 0, 0x000000)";

// The index of the first operation equal to wanted, or the size when none is.
size_t indexOf(const Operations& operations, const std::string& wanted, size_t from = 0)
{
    // from may be at most the size. One past a successful match meets that, so a search can
    // continue from there.
    return static_cast<size_t>(
        std::find(operations.begin() + static_cast<long>(from), operations.end(), wanted) -
        operations.begin());
}

Operations slice(const Operations& operations, size_t from, size_t count)
{
    // Clamping the end lets a caller pass too large a count to get the rest, and makes a short
    // recording compare unequal instead of being read past its end. The start is not clamped and
    // must lie within the operations.
    return Operations(operations.begin() + static_cast<long>(from),
                      operations.begin() + static_cast<long>(std::min(from + count, operations.size())));
}

TEST(DrawGraphTest, WorkedExampleGivesTheExactOperations)
{
    const auto doc = OpenSeries(kFiftyHertz);
    const Operations operations = RecordDrawing(*doc, 400, 300);

    // Column 1 samples sin(2 pi / 401) = 0.0157. Scaled by 150 that is 2.35, and adding a half and
    // truncating gives 2, hence row 148. Column 2 gives 4.70 + 0.5, truncated to 5, hence row 145.
    const Operations start{"MoveTo(0, 150)", "LineTo(401, 150)", kCurvePen,
                           "MoveTo(0, 150)", "LineTo(1, 148)",   "LineTo(2, 145)"};
    EXPECT_EQ(slice(operations, 0, start.size()), start);

    // 6 operations before the curve's points, 400 segments after its MoveTo.
    const size_t curveEnd = 4 + 400;
    // Index 3 is the curve's MoveTo, so its LineTo operations fill 4 to 403 and the entry pen
    // returns at 404. The last point is not back on the axis because the period is spread over 401
    // columns and column 400 is one short of a full turn: -2.35 + 0.5 truncates to -1, hence row
    // 151.
    ASSERT_GT(operations.size(), curveEnd);
    EXPECT_EQ(operations[curveEnd - 1], "LineTo(400, 151)");

    // A stays just below 1 because the peak lies at 401 / 4 = 100.25, between two columns.
    Operations expectedTail{kEntryPen, "SetTextColor(0x000000)", "TextOut(0, 152, \"0.0000\")",
                            "TextOut(0, 0, \"Freq. 50.0000 Hz, A = 9.9999e-01\")", "SetTextColor(0xFF0000)"};
    // The step of 40 is right for this width because 401 * i / 10 truncates to 40 * i up to i = 9.
    // The label must come directly after the stroke of tick 3, before tick 4 is drawn.
    for (int x = 0; x < 400; x += 40) {
        expectedTail.push_back("MoveTo(" + std::to_string(x) + ", 147)");
        expectedTail.push_back("LineTo(" + std::to_string(x) + ", 153)");
        if (x == 120)
            expectedTail.push_back("TextOut(120, 152, \"2.00e-03\")");
    }
    for (int y = 0; y < 300; y += 30) {
        expectedTail.push_back("MoveTo(399, " + std::to_string(y) + ")");
        expectedTail.push_back("LineTo(395, " + std::to_string(y) + ")");
        if (y == 60)
            expectedTail.push_back("TextOut(331, 68, \"2.00e-01\")");
    }
    EXPECT_EQ(slice(operations, curveEnd, operations.size()), expectedTail);

    RecordingDC recording(400, 300);
    doc->DrawGraph(recording.dc());
    const std::vector<CPoint> points = CurvePoints(recording.operations());
    ASSERT_EQ(points.size(), 401u);
    int highest = points[0].y;
    int lowest = points[0].y;
    for (size_t x = 0; x < points.size(); ++x) {
        EXPECT_EQ(points[x].x, static_cast<LONG>(x));
        highest = std::min<int>(highest, points[x].y);
        lowest = std::max<int>(lowest, points[x].y);
    }
    // Adding a half before truncating toward zero makes the extremes uneven: 149.999 + 0.5 gives
    // 150 and reaches row 0, while -149.999 + 0.5 gives -149 and ends on row 299, so both stay
    // within the 300 rows.
    EXPECT_EQ(highest, 0);
    EXPECT_EQ(lowest, 299);
}

TEST(DrawGraphTest, EmptyDocumentReachesNothingOnTheDeviceContext)
{
    CSinuscribeDoc doc;
    doc.OnNewDocument();
    EXPECT_TRUE(RecordDrawing(doc, 400, 300).empty());

    // A document that already held a series has to drop it on OnNewDocument, or the old curve
    // would still be drawn.
    const auto opened = OpenSeries(kFiftyHertz);
    opened->OnNewDocument();
    EXPECT_TRUE(RecordDrawing(*opened, 400, 300).empty());
}

TEST(DrawGraphTest, SelectsTheEntryPenAgainAndLeavesTheTextBlue)
{
    const auto doc = OpenSeries(kFiftyHertz);
    RecordingDC recording(100, 80);
    // Green and two wide, this pen differs from the curve's pen and from the black one of width 0
    // that the other tests see, so a line drawn with the wrong pen shows in the recording.
    CPen entryPen(PS_SOLID, 2, RGB(0, 128, 0));
    recording.dc()->SelectObject(&entryPen);

    doc->DrawGraph(recording.dc());

    CPen another(PS_SOLID, 1, RGB(1, 2, 3));
    // SelectObject returns the pen it replaces, which reveals what DrawGraph left selected. The
    // address is compared, so a new pen of equal looks would not pass.
    EXPECT_EQ(recording.dc()->SelectObject(&another), &entryPen);
    EXPECT_EQ(recording.dc()->GetTextColor(), RGB(0, 0, 255));
    // The axis and the ticks are drawn with the entry pen, the curve with the red one.
    for (const AfxDrawingOperation& operation : recording.operations()) {
        const bool entryLine =
            operation.kind == AfxDrawingOperation::lineTo && operation.pen.lopnColor != RGB(255, 0, 0);
        if (entryLine) {
            EXPECT_EQ(operation.pen.lopnWidth.x, 2) << operation.describe();
        }
    }
}

struct AreaCase {
    const char* name;
    int width;
    int height;
    // Operations that must appear in this order (others may lie between).
    Operations inOrder;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const AreaCase& c, std::ostream* out)
{
    *out << c.name;
}

class DrawGraphAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(DrawGraphAreaTest, LaysTheGraphOutForTheArea)
{
    const auto doc = OpenSeries(kFiftyHertz);
    const Operations operations = RecordDrawing(*doc, GetParam().width, GetParam().height);
    // Moving one past each match means that a repeated entry needs a further occurrence: ZeroWidth
    // lists its tick stroke at column 0 twice, and two separate strokes must be found.
    size_t at = 0;
    for (const std::string& wanted : GetParam().inOrder) {
        const size_t found = indexOf(operations, wanted, at);
        ASSERT_LT(found, operations.size()) << "missing after operation " << at << ": " << wanted;
        at = found + 1;
    }
}

// Width 0 leaves one column, so the axis ends at 1, the time ticks share column 0, and the
// amplitude ticks, placed from the right edge, get negative x. The axis row is (height + 1) / 2,
// truncated: 150 for 300, 151 for 301 and 0 for 0.
INSTANTIATE_TEST_SUITE_P(
    Areas, DrawGraphAreaTest,
    ::testing::Values(
        AreaCase{"ZeroWidth",
                 0,
                 300,
                 {"MoveTo(0, 150)", "LineTo(1, 150)", kCurvePen, "MoveTo(0, 150)", kEntryPen,
                  "MoveTo(0, 147)", "LineTo(0, 153)", "MoveTo(0, 147)", "LineTo(0, 153)", "MoveTo(-1, 0)",
                  "LineTo(-5, 0)", "TextOut(-69, 68, \"2.00e-01\")"}},
        AreaCase{"Height300", 400, 300, {"MoveTo(0, 150)", "LineTo(401, 150)"}},
        AreaCase{
            "Height301", 400, 301, {"MoveTo(0, 151)", "LineTo(401, 151)", "TextOut(0, 153, \"0.0000\")"}},
        AreaCase{"ZeroHeight",
                 400,
                 0,
                 {"MoveTo(0, 0)", "LineTo(401, 0)", kCurvePen, "MoveTo(0, 0)", "LineTo(1, 0)",
                  "LineTo(200, 0)", "LineTo(400, 0)", kEntryPen, "MoveTo(0, -3)", "LineTo(0, 3)"}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// Time tick i stands at column (i * N) / 10 of the N = W + 1 columns, and the
// label beside tick 3. Each width is one where a tick would move if the ticks
// were spaced over the W pixels instead.
struct TimeTickCase {
    const char* name;
    int width;
    std::vector<int> tickColumns;
};

void PrintTo(const TimeTickCase& c, std::ostream* out)
{
    *out << c.name;
}

class TimeTickTest : public ::testing::TestWithParam<TimeTickCase> {};

TEST_P(TimeTickTest, StandAtATenthOfTheColumnsEach)
{
    const auto doc = OpenSeries(kFiftyHertz);
    const Operations operations = RecordDrawing(*doc, GetParam().width, 300);
    std::vector<int> columns;
    for (size_t i = 0; i + 1 < operations.size(); ++i) {
        int x = 0;
        int xEnd = 0;
        // Equal columns single out the vertical strokes. The axis runs from 0 to W + 1, a curve
        // segment moves one column on, and an amplitude tick runs to the left, so none of those
        // pairs counts.
        if (std::sscanf(operations[i].c_str(), "MoveTo(%d, 147)", &x) == 1 &&
            std::sscanf(operations[i + 1].c_str(), "LineTo(%d, 153)", &xEnd) == 1 && x == xEnd)
            columns.push_back(x);
    }
    EXPECT_EQ(columns, GetParam().tickColumns);
    // The prefix stops before the label's text, so the check depends on the place and not on the
    // time shown, which is the same for each width.
    const std::string label = "TextOut(" + std::to_string(GetParam().tickColumns.at(3)) + ", 152, ";
    EXPECT_TRUE(std::any_of(operations.begin(), operations.end(), [&](const std::string& operation) {
        return operation.rfind(label, 0) == 0;
    })) << "the time label beside tick 3";
}

// Spacing over W would put tick 1 at 39 instead of 40 for width 399, and tick 5 at 322 instead of
// 323 for width 645. Multiplying before dividing matters as well: 646 * 9 / 10 is 581, but 646 /
// 10 * 9 would be 576.
INSTANTIATE_TEST_SUITE_P(
    Widths, TimeTickTest,
    ::testing::Values(
        TimeTickCase{"TenColumns", 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        TimeTickCase{"ColumnsAMultipleOfTen", 399, {0, 40, 80, 120, 160, 200, 240, 280, 320, 360}},
        TimeTickCase{"FullHdWidth", 1919, {0, 192, 384, 576, 768, 960, 1152, 1344, 1536, 1728}},
        TimeTickCase{"ColumnsNoMultipleOfTen", 645, {0, 64, 129, 193, 258, 323, 387, 452, 516, 581}}),
    [](const ::testing::TestParamInfo<TimeTickCase>& info) { return std::string(info.param.name); });

TEST(DrawGraphTest, ZeroWidthDrawsTheCurveAsOneMoveTo)
{
    const auto doc = OpenSeries(kFiftyHertz);
    const Operations operations = RecordDrawing(*doc, 0, 300);
    const size_t pen = indexOf(operations, kCurvePen);
    ASSERT_LT(pen + 2, operations.size());
    // The operation at pen + 1 is the MoveTo to column 0. The entry pen directly after it shows
    // that no LineTo was made.
    EXPECT_EQ(operations[pen + 2], kEntryPen);
}

TEST(DrawGraphTest, ZeroHeightPutsEveryCurvePointOnRowZero)
{
    const auto doc = OpenSeries(kFiftyHertz);
    RecordingDC recording(400, 0);
    doc->DrawGraph(recording.dc());
    const std::vector<CPoint> points = CurvePoints(recording.operations());
    ASSERT_EQ(points.size(), 401u);
    for (const CPoint& point : points)
        EXPECT_EQ(point.y, 0);
}

struct TruncationCase {
    const char* name;
    const char* amplitude;
    // Counted downwards from the axis on row 150, so a positive amplitude gives a negative number.
    int rowBelowAxis;
};

void PrintTo(const TruncationCase& c, std::ostream* out)
{
    *out << c.name;
}

class TruncationTest : public ::testing::TestWithParam<TruncationCase> {};

// The first sample of a term with phase pi/2 is its amplitude, offset
// included; with k set to 1 the scaled value is the amplitude itself.
TEST_P(TruncationTest, ScaledValueTruncatesTowardZeroAfterAddingAHalf)
{
    const auto doc =
        OpenSeries(std::string("FOURIER\n1 0 0\n") + GetParam().amplitude + " 1 1.5707963267948966\n");
    // Replaces the sum found on opening, which sets the scale: half of the height 300 divided by
    // 150 is 1. It has to happen after opening and before drawing.
    doc->m_dAmplitudeSum = 150.0;
    const Operations operations = RecordDrawing(*doc, 400, 300);
    const size_t pen = indexOf(operations, kCurvePen);
    ASSERT_LT(pen + 1, operations.size());
    EXPECT_EQ(operations[pen + 1], "MoveTo(0, " + std::to_string(150 + GetParam().rowBelowAxis) + ")");
}

// For 2.3, adding a half gives 2.8, truncated to 2, two rows up. The negative values tell
// truncation from flooring: -1.2 + 0.5 = -0.7 gives 0, not -1, and -1.7 + 0.5 = -1.2 gives -1, not
// -2. Test names may hold letters, digits and underscores but no point or sign, hence Plus2_3.
INSTANTIATE_TEST_SUITE_P(
    Values, TruncationTest,
    ::testing::Values(TruncationCase{"Plus2_3", "2.3", -2}, TruncationCase{"Plus1_5", "1.5", -2},
                      TruncationCase{"Minus1_2", "-1.2", 0}, TruncationCase{"Minus1_5", "-1.5", 1},
                      TruncationCase{"Minus1_7", "-1.7", 1}),
    [](const ::testing::TestParamInfo<TruncationCase>& info) { return std::string(info.param.name); });

TEST(DrawGraphTest, FirstSampleIsTheInitialPeak)
{
    // Every value lies below zero and every later sample below the first.
    const auto doc = OpenSeries("FOURIER\n-10 0 0\n1 50 1.5707963267948966\n");
    // The offset line counts half, so -10 becomes -5 and the first sample is -5 + sin(pi / 2) =
    // -4. A search for the peak that started from 0 would print 0 here.
    const Operations operations = RecordDrawing(*doc, 400, 300);
    EXPECT_LT(indexOf(operations, "TextOut(0, 0, \"Freq. 50.0000 Hz, A = -4.0000e+00\")"), operations.size());
    EXPECT_LT(indexOf(operations, "TextOut(0, 152, \"-5.0000\")"), operations.size());
}

TEST(DrawGraphTest, NoAmplitudeDrawsTheCurveOnTheAxisAndAZeroLabel)
{
    const auto doc = OpenSeries("FOURIER header only\n");
    RecordingDC recording(200, 100);
    doc->DrawGraph(recording.dc());
    for (const CPoint& point : CurvePoints(recording.operations()))
        EXPECT_EQ(point.y, 50);
    // With no term the frequency shown has 39 digits before the point, and the heading must hold
    // them uncut. The time label is a tenth of its reciprocal: 1 / 3.40e38 = 2.94e-39, so
    // 2.94e-40.
    const Operations operations = recording.descriptions();
    EXPECT_LT(indexOf(operations,
                      "TextOut(0, 0, \"Freq. 340282346638528859811704183484516925440.0000 Hz, A = "
                      "0.0000e+00\")"),
              operations.size());
    EXPECT_LT(indexOf(operations, "TextOut(131, 18, \"0.00e+00\")"), operations.size());
    EXPECT_LT(indexOf(operations, "TextOut(60, 52, \"2.94e-40\")"), operations.size());
}

TEST(DrawGraphTest, ValuesFarBeyondTheAreaStayWithinFourHeightsOfTheAxis)
{
    // k is 1e300, so every sample but the zeros scales far beyond an int.
    const auto doc = OpenSeries("FOURIER\n1e300 50 0\n");
    doc->m_dAmplitudeSum = 1e-300;
    RecordingDC recording(400, 300);
    doc->DrawGraph(recording.dc());
    const std::vector<CPoint> points = CurvePoints(recording.operations());
    ASSERT_EQ(points.size(), 401u);
    // Column 0 has a sine of 0 and stays on the axis. The other two stop at four times height + 1,
    // on rows -1054 and 1354. The limit has to act on the double, since converting a value beyond
    // int's range to int is undefined.
    EXPECT_EQ(points[0].y, 150);
    EXPECT_EQ(points[100].y, 150 - 4 * 301);
    EXPECT_EQ(points[300].y, 150 + 4 * 301);
}

// The curve is evaluated a piece of columns at a time; every point must still
// be the one that sampling its column alone gives, across the pieces' seams.
TEST(DrawGraphTest, CurvePointsAreTheSamplesOfTheirColumns)
{
    const auto doc = OpenSeries("FOURIER\n0.5 0 0\n1 2 0.3\n-0.7 6 1\n0.4 14 -2\n0.25 22 2.5\n");
    RecordingDC recording(700, 300);
    doc->DrawGraph(recording.dc());
    const std::vector<CPoint> points = CurvePoints(recording.operations());
    // Built from the same rectangle and document as the drawing, since the rows can agree only if
    // both use the same scale and number of columns.
    const GraphLayout layout = GraphLayout::Of(CRect(0, 0, 700, 300), *doc);
    ASSERT_EQ(points.size(), 701u);
    for (int x = 0; x < 701; ++x) {
        EXPECT_EQ(points[x].x, x);
        EXPECT_EQ(points[x].y, layout.SampleAt(*doc, x).row) << "column " << x;
    }
}

} // namespace
