/*
 * Checks that columns prepared ahead on worker threads never alter what is painted. One test
 * compares the prepared ranges with values evaluated directly, then a drawing given the
 * preparation with one made without it. The other changes the document or the width between
 * Prepare and the drawing, and expects the picture of the new state. Take hands a preparation out
 * once, so each further check has to call Prepare again.
 */
#include "GraphTestSupport.h"

#include "ColumnWorkers.h"
#include "GraphLayout.h"
#include "PreparedColumns.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The columns whose range does not hold the value evaluated exactly: an exact
// range must hold its bits, any other its value between its ends.
std::vector<int> ColumnsMissing(std::span<const ColumnRange> ranges, std::span<const double> values)
{
    std::vector<int> missing;
    // A column that cannot exist, so that ranges of the wrong number, such as the empty result of
    // a refused Take, are not mistaken for a full match.
    if (ranges.size() != values.size())
        return {-1};
    for (std::size_t x = 0; x < ranges.size(); ++x) {
        const ColumnRange& range = ranges[x];
        // An exact range has to match in every bit, so 0.0 does not stand for -0.0. For other
        // ranges both ends count as inside, and a NaN value is reported as missing because both
        // comparisons are false.
        const bool holds = IsExactColumn(range) ? std::bit_cast<std::uint64_t>(range.lower) ==
                                                      std::bit_cast<std::uint64_t>(values[x])
                                                : range.lower <= values[x] && values[x] <= range.upper;
        if (!holds)
            missing.push_back(static_cast<int>(x));
    }
    return missing;
}

GraphLayout LayoutOf(const CSinuscribeDoc& doc, int width, int height)
{
    return GraphLayout::Of(CRect(0, 0, width, height), doc);
}

std::vector<std::string> RecordPreparedDrawing(CSinuscribeDoc& doc, PreparedColumns& prepared, int width,
                                               int height)
{
    RecordingDC recording(width, height);
    doc.DrawGraph(recording.dc(), &prepared);
    return recording.descriptions();
}

struct SameCase {
    const char* name;
    int terms;
    int width;
    int height;
};

// Columns prepared ahead of the paint hold the values the paint evaluates
// itself and draw the same curve; a preparation is taken once.
TEST(PreparedColumnsTest, GiveTheColumnsAndTheDrawingOfThePaintItself)
{
    const SameCase cases[] = {
        {"one term, narrow", 1, 7, 5},
        {"many terms over several threads", 300, 1001, 400},
        {"many terms, a width no part size divides", 150, 2038, 300},
    };
    ColumnWorkers workers(4);
    for (const SameCase& c : cases) {
        const auto doc = OpenSeries(Harmonics(c.terms));
        const GraphLayout layout = LayoutOf(*doc, c.width, c.height);
        // Sized by the layout's own column count rather than by the width, as the ranges are later
        // matched with these values one to one.
        std::vector<double> expected(static_cast<std::size_t>(layout.columns));
        layout.EvaluateColumns(*doc, 0, expected);

        PreparedColumns prepared;
        prepared.Prepare(layout, *doc, workers);
        EXPECT_EQ(ColumnsMissing(prepared.Take(layout, *doc), expected), std::vector<int>()) << c.name;
        EXPECT_TRUE(prepared.Take(layout, *doc).empty()) << c.name << ": taken twice";

        // The Take above used up the first preparation, so the drawing needs a new one.
        prepared.Prepare(layout, *doc, workers);
        EXPECT_EQ(RecordPreparedDrawing(*doc, prepared, c.width, c.height),
                  RecordDrawing(*doc, c.width, c.height))
            << c.name;
        // Equal drawings alone would also result if DrawGraph ignored the preparation and
        // evaluated everything itself. Finding nothing left to take shows that it did not leave
        // the columns untouched.
        EXPECT_TRUE(prepared.Take(layout, *doc).empty()) << c.name << ": the drawing took them";
    }
}

struct ChangeCase {
    const char* name;
    std::function<void(CSinuscribeDoc&)> change;
    int width; // the drawing's after the change; columns are prepared for 500
};

// Whatever changes between preparing and painting, the paint draws the
// document as it is then, never the prepared columns.
TEST(PreparedColumnsTest, ChangeBeforeThePaintNeverShowsTheColumnsPreparedBefore)
{
    // Each row changes one thing only, so a failure names the input whose change went unnoticed.
    // The last row leaves the document alone and draws one column narrower than prepared.
    const ChangeCase cases[] = {
        {"an amplitude", [](CSinuscribeDoc& doc) { doc.m_terms[1].amplitude *= 3.0; }, 500},
        {"a phase", [](CSinuscribeDoc& doc) { doc.m_terms[1].phase += 1.0; }, 500},
        {"the last term's frequency",
         [](CSinuscribeDoc& doc) { doc.m_terms[doc.m_nTerms - 1].frequency *= 7.0; }, 500},
        {"one term fewer", [](CSinuscribeDoc& doc) { --doc.m_nTerms; }, 500},
        {"the offset", [](CSinuscribeDoc& doc) { doc.m_dOffset += 0.5; }, 500},
        {"the fundamental", [](CSinuscribeDoc& doc) { doc.m_dFundamental *= 2.0; }, 500},
        {"the width", [](CSinuscribeDoc&) {}, 499},
    };
    ColumnWorkers workers(4);
    for (const ChangeCase& c : cases) {
        // Opened anew for each row because the change modifies the document.
        const auto doc = OpenSeries(Harmonics(40));
        const std::vector<std::string> before = RecordDrawing(*doc, 500, 300);
        PreparedColumns prepared;
        prepared.Prepare(LayoutOf(*doc, 500, 300), *doc, workers);
        c.change(*doc);
        const std::vector<std::string> after = RecordDrawing(*doc, c.width, 300);
        // If the change left the drawing as it was, stale columns would give the expected result
        // too and the check below would prove nothing.
        ASSERT_NE(after, before) << c.name << ": the change must show";
        EXPECT_EQ(RecordPreparedDrawing(*doc, prepared, c.width, 300), after) << c.name;
    }
}

} // namespace
