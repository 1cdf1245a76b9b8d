/*
 * Evaluates column ranges on one background thread from a copy of the series and hands them to a
 * paint. Prepare copies its inputs, sets m_bEvaluating and wakes EvaluateLoop, which works with
 * the mutex released and clears the flag when done; Take waits for that, then compares the copy
 * with the present layout and series. While m_bEvaluating is set, m_source and m_ranges belong to
 * the thread; m_bHeld says whether the ranges may still be handed out.
 */
#include "PreparedColumns.h"

#include "CSinuscribeDoc.h"
#include "GraphLayout.h"
#include "SeriesEnclosure.h"
#include "SeriesEvaluation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <system_error>

namespace {

bool sameBits(double a, double b)
{
    // Unlike ==, this tells 0.0 from -0.0 and lets a NaN match itself.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameTerm(const SeriesTerm& a, const SeriesTerm& b)
{
    return sameBits(a.amplitude, b.amplitude) && sameBits(a.frequency, b.frequency) &&
           sameBits(a.phase, b.phase);
}

thread_local PreparedColumns* columnsInUse = nullptr;

std::span<const SeriesTerm> storedTerms(const CSinuscribeDoc& doc)
{
    // A negative count becomes an empty span instead of wrapping to a huge size.
    return {doc.m_terms, static_cast<std::size_t>(std::max(doc.m_nTerms, 0))};
}

} // namespace

PreparedColumns::~PreparedColumns()
{
    {
        // Setting the flag under the mutex keeps the thread from missing the wake-up between
        // testing its condition and going to sleep.
        const std::lock_guard lock(m_mutex);
        m_bStopping = true;
    }
    m_wake.notify_one();
    // An evaluation already running is finished first, so the workers given to Prepare must still
    // exist here.
    if (m_thread.joinable())
        m_thread.join();
}

void PreparedColumns::Prepare(const GraphLayout& layout, const CSinuscribeDoc& doc, ColumnWorkers& workers)
{
    std::unique_lock lock(m_mutex);
    WaitUntilEvaluated(lock);
    m_bHeld = false;
    if (layout.columns > WIDEST_LAYOUT)
        return;
    const std::span<const SeriesTerm> terms = storedTerms(doc);
    m_source.terms.assign(terms.begin(), terms.end());
    m_source.offset = doc.m_dOffset;
    m_source.columnTime = layout.columnTime;
    m_source.columns = layout.columns;
    m_source.method = ActiveSineMethod();
    m_source.rotation = CurrentSeriesRotation();
    m_source.widestRange = layout.WidestUsefulRange();
    // Resizing may move the storage, which is why spans from an earlier Take end here.
    m_ranges.resize(static_cast<std::size_t>(layout.columns));
    m_pWorkers = &workers;
    // The thread is started by the first Prepare that needs it and reused afterwards. It blocks on
    // the mutex held here, so it first looks at the flags once they are set.
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([this] { EvaluateLoop(); });
        } catch (const std::system_error&) {
            // No thread to be had: the paint evaluates its columns itself.
            return;
        }
    }
    m_bEvaluating = true;
    m_bHeld = true;
    lock.unlock();
    m_wake.notify_one();
}

std::span<const ColumnRange> PreparedColumns::Take(const GraphLayout& layout, const CSinuscribeDoc& doc)
{
    std::unique_lock lock(m_mutex);
    WaitUntilEvaluated(lock);
    const bool bUsable = m_bHeld && SameSource(m_source, layout, doc);
    // Cleared on a match too: a second Take without a new Prepare gets nothing.
    m_bHeld = false;
    if (!bUsable)
        return {};
    return m_ranges;
}

bool PreparedColumns::SameSource(const Source& source, const GraphLayout& layout, const CSinuscribeDoc& doc)
{
    const std::span<const SeriesTerm> terms = storedTerms(doc);
    return source.columns == layout.columns && sameBits(source.columnTime, layout.columnTime) &&
           sameBits(source.offset, doc.m_dOffset) && source.method == ActiveSineMethod() &&
           source.rotation == CurrentSeriesRotation() &&
           std::equal(source.terms.begin(), source.terms.end(), terms.begin(), terms.end(), sameTerm);
}

void PreparedColumns::WaitUntilEvaluated(std::unique_lock<std::mutex>& lock)
{
    m_evaluated.wait(lock, [this] { return !m_bEvaluating; });
}

void PreparedColumns::EvaluateLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bEvaluating || m_bStopping; });
        if (m_bStopping)
            return;
        // Prepare and Take wait while the evaluation runs, so the source and
        // the values are this thread's until it is over.
        lock.unlock();
        const std::span<const SeriesTerm> terms = m_source.terms;
        const std::span<ColumnRange> ranges = m_ranges;
        // The first column's instant is 0 itself, as GraphLayout::TimeOf gives it.
        bool bEvaluated = true;
        try {
            // Needs at least one column, which GraphLayout::Of ensures.
            ranges[0] = ExactColumn(EvaluateSeries(terms, m_source.offset, 0.0, m_source.method));
            EncloseSeriesColumns(terms, m_source.offset, m_source.columnTime, 1, ranges.subspan(1),
                                 m_source.widestRange, m_source.method, m_source.rotation, *m_pWorkers,
                                 [](int, int) {});
        } catch (...) {
            // The paint evaluates the columns itself.
            bEvaluated = false;
        }
        lock.lock();
        m_bHeld = m_bHeld && bEvaluated;
        // Cleared after a failure as well; otherwise Prepare and Take would wait forever.
        m_bEvaluating = false;
        m_evaluated.notify_all();
    }
}

// The previous pointer is kept so that scopes can nest; they must end in reverse order, on the
// thread that made them.
PreparedColumnsInUse::PreparedColumnsInUse(PreparedColumns& columns) : m_previous(columnsInUse)
{
    columnsInUse = &columns;
}

PreparedColumnsInUse::~PreparedColumnsInUse()
{
    columnsInUse = m_previous;
}

PreparedColumns* PreparedColumnsInUse::Current()
{
    return columnsInUse;
}
