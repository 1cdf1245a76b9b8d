#pragma once

#include <afx/core/objects/CRect.h>

#include "ColumnRange.h"

#include <optional>
#include <span>

class CSinuscribeDoc;
class ColumnsReady;

// One sampled column of the curve: its time, the series' value there and the
// row the curve point is drawn at.
struct CurveSample {
    double time;
    double value;
    int row;
};

// The numbers the graph is laid out by, computed once per drawing from the
// drawing area and the document. Integer divisions truncate toward zero.
struct GraphLayout {
    int width;          // W: the drawing area's right minus left
    int height;         // H: its bottom minus top
    int columns;        // N = W + 1: the columns 0 to W are sampled
    int axisRow;        // M = (H + 1) / 2: the row that stands for the offset
    double period;      // T = 1 / fundamental, in seconds
    double columnTime;  // dt = T / N, seconds per column
    double rowsPerUnit; // k = M / amplitude sum
    double offset;      // the series' constant part, drawn on the axis row

    // A side longer than any surface's (Qt's largest widget is 2^24 - 1
    // pixels) is taken as that long, so that no product in the layout leaves int.
    static constexpr int LARGEST_SIDE = 1 << 24;

    static GraphLayout Of(const RECT& area, const CSinuscribeDoc& doc);

    // The row a value of the series is drawn at: M - trunc((value - offset) * k + 0.5).
    // A scaled value that is not a number (no amplitude to scale by) draws on
    // the axis; one farther than four heights from it is taken as four heights,
    // which still lies off the area and leaves every visible pixel of the line
    // to it where it was.
    int RowOf(double value) const;

    // The row every value from range.lower to range.upper is drawn at, when
    // they all share one. A larger value never gets a lower row number (the
    // subtraction, scaling, clamping and truncation are all monotone), so the
    // two ends decide it.
    std::optional<int> CertainRowOf(const ColumnRange& range) const;

    // The widest range worth having for a column: one that spans at most a
    // sixteenth of a row leaves about one column in sixteen, at the worst, to
    // be evaluated again exactly.
    double WidestUsefulRange() const;

    // The instant column x stands for: t = x * dt, and t = 0 for the first column.
    double TimeOf(int x) const;

    // The curve at column x: its instant, Evaluate there and the row.
    CurveSample SampleAt(const CSinuscribeDoc& doc, int x) const;

    // values[i] becomes the value SampleAt gives for column firstColumn + i, bit
    // for bit, the columns evaluated all together. DrawGraph and the CSV export
    // both evaluate through here, so the table and the drawing agree.
    void EvaluateColumns(const CSinuscribeDoc& doc, int firstColumn, std::span<double> values) const;
    // The same, and ready is told of the columns in order, a run at a time
    // (index in values, count), as soon as they are evaluated.
    void EvaluateColumns(const CSinuscribeDoc& doc, int firstColumn, std::span<double> values,
                         const ColumnsReady& ready) const;
    // ranges[i] becomes a range around that value (CSinuscribeDoc::EncloseColumns),
    // and ready is told of the columns in order, a run at a time.
    void EncloseColumns(const CSinuscribeDoc& doc, int firstColumn, std::span<ColumnRange> ranges,
                        const ColumnsReady& ready) const;
};
