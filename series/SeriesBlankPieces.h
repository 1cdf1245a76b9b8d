#pragma once

// Passing over the blank pieces of a series data file in bulk: a runaway
// logger's file may hold millions of empty lines, which piece by piece would
// cost a read and a split each.

#include <cstddef>
#include <string_view>

// Whole lines of blank pieces at the start of some bytes of the file.
struct BlankPieceRun {
    size_t nLength = 0;    // bytes taken, up to and including the last line feed
    long long nPieces = 0; // the pieces they make
    long long nLines = 0;  // the line feeds among them
};

// The longest start of bytes, which begin where a piece begins, that is made
// of whole lines holding nothing but spaces, tabs and (when bTextMode) a
// carriage return directly before the line feed: every piece in them has no
// field. They are read as the reader reads them, a line of L characters (its
// line feed not counted, nor a carriage return that text mode drops) making
// 1 + L / SERIES_PIECE_LENGTH pieces. A carriage return at the very end of
// bytes ends the run, since what follows it is not known yet.
BlankPieceRun MeasureBlankPieces(std::string_view bytes, bool bTextMode);

// How many bytes the scan looks at together: 64 with AVX-512, 32 with AVX2,
// else 16 with SSE2 (8 in a 64-bit word without it). Each width tells the same run.
enum class SeriesBlankScanWidth { blocksOf16, blocksOf32, blocksOf64 };
// The widest this processor has.
SeriesBlankScanWidth SeriesWidestBlankScan();
// MeasureBlankPieces with blocks of at most width bytes, for a processor that has them.
BlankPieceRun MeasureBlankPieces(std::string_view bytes, bool bTextMode, SeriesBlankScanWidth width);
