#pragma once

#include "ColumnRange.h"
#include "SeriesRotation.h"
#include "SeriesTerm.h"
#include "SineMethod.h"

#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

class CSinuscribeDoc;
class ColumnWorkers;
struct GraphLayout;

// The curve's values for every column of one layout, evaluated ahead of the
// paint that draws them, on a thread of their own and the column workers: a
// view starts them when it is resized, so they are evaluated while the toolkit
// makes the window's new backing store and erases it. They are evaluated from
// a copy of the series, never from the document, and a paint takes them only
// when its layout and the document's present series are the ones they were
// made for, bit for bit; otherwise it evaluates its columns itself.
class PreparedColumns {
public:
    PreparedColumns() = default;
    ~PreparedColumns();
    PreparedColumns(const PreparedColumns&) = delete;
    PreparedColumns& operator=(const PreparedColumns&) = delete;

    // Starts evaluating the columns of layout for doc as it is now, on workers;
    // columns still being evaluated are finished first, and the earlier ones
    // are dropped. A layout wider than WIDEST_LAYOUT is left to its paint.
    void Prepare(const GraphLayout& layout, const CSinuscribeDoc& doc, ColumnWorkers& workers);

    // Waits for the columns being evaluated, then hands them out once when they
    // were made for exactly this layout and doc's present series, with the
    // rotation and sine now in use: ranges[x] is column x's, a range around
    // the value GraphLayout::EvaluateColumns gives. Empty otherwise, and the
    // columns are dropped either way. The ranges stay until the next Prepare.
    std::span<const ColumnRange> Take(const GraphLayout& layout, const CSinuscribeDoc& doc);

    static constexpr int WIDEST_LAYOUT = 1 << 16;

private:
    // What the ranges depend on, beside which columns they are. How wide a
    // range may be decides only which columns are evaluated exactly; any
    // range holds its column's value.
    struct Source {
        std::vector<SeriesTerm> terms;
        double offset = 0.0;
        double columnTime = 0.0;
        int columns = 0;
        SineMethod method = SineMethod::Library;
        SeriesRotation rotation = SeriesRotation::Off;
        double widestRange = 0.0;
    };

    static bool SameSource(const Source& source, const GraphLayout& layout, const CSinuscribeDoc& doc);
    void EvaluateLoop();
    void WaitUntilEvaluated(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_evaluated;
    bool m_bEvaluating = false;
    bool m_bHeld = false;
    bool m_bStopping = false;
    Source m_source;
    ColumnWorkers* m_pWorkers = nullptr;
    std::vector<ColumnRange> m_ranges;
    std::thread m_thread;
};

// While it lives, the view on this thread prepares its columns in columns: the
// program's run holds them, made before its windows and gone after them.
// Without one a view leaves every paint to evaluate its own columns.
class PreparedColumnsInUse {
public:
    explicit PreparedColumnsInUse(PreparedColumns& columns);
    ~PreparedColumnsInUse();
    PreparedColumnsInUse(const PreparedColumnsInUse&) = delete;
    PreparedColumnsInUse& operator=(const PreparedColumnsInUse&) = delete;

    // The columns of the innermost PreparedColumnsInUse on this thread, or null.
    static PreparedColumns* Current();

private:
    PreparedColumns* m_previous;
};
