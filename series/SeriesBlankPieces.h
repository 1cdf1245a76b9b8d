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
