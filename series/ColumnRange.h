#pragma once

#include <bit>
#include <cstdint>

// Where a column's value lies: the exact evaluation of its instant gives a value
// from lower to upper. A column evaluated exactly holds that value in both, bit
// for bit; any other range has lower < upper.
struct ColumnRange {
    double lower;
    double upper;
};

inline bool IsExactColumn(const ColumnRange& range)
{
    return std::bit_cast<std::uint64_t>(range.lower) == std::bit_cast<std::uint64_t>(range.upper);
}

inline ColumnRange ExactColumn(double value)
{
    return {value, value};
}
