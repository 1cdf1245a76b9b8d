#pragma once

#include "ColumnRange.h"

#include <functional>
#include <vector>

// The heading's A: the largest value of the curve's columns, as the exact
// evaluation gives it, taken the way the drawing takes it: the first column's
// value, then each later value that is larger. Columns come in order, each as
// a range around its exact value; only the columns whose range reaches the
// largest lower end are evaluated again exactly, once all have come in.
class CurvePeak {
public:
    void Add(int x, const ColumnRange& range);

    // The peak, evaluating the columns that may hold it through exactValue(x).
    double Value(const std::function<double(int)>& exactValue) const;

private:
    struct Candidate {
        int x;
        double upper;
    };
    void DropCandidatesBelowLargestLower();

    bool m_bStarted = false;
    // Ranges that are not exact are finite, and so is every lower end kept.
    // A first column that is not a number stays the peak: nothing compares larger.
    bool m_bFirstNotANumber = false;
    double m_dFirst = 0.0;
    bool m_bHasExact = false;
    double m_dExactPeak = 0.0;
    int m_nExactPeakColumn = 0;
    double m_dLargestLower = 0.0;
    std::vector<Candidate> m_candidates;
    std::size_t m_nKeptAfterLastDrop = 0;
};
