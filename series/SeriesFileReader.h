#pragma once

// The one walk through a series data file: the header, then each piece as a
// data line, up to the table's capacity. The document stores what it is told;
// the check command, listening in on the document's own reading, reports it.

#include "SeriesDataLine.h"

#include <cstddef>

class CStdioFile;

// One piece of the file as read: at most SERIES_PIECE_LENGTH characters, up to
// and including a line feed. Its text ends at the first NUL byte for every
// reading purpose, though length counts the characters read.
struct SeriesPiece {
    const char* text;
    size_t length;
    long long lineNumber;  // from 1; the header is on line 1
    long long pieceNumber; // from 1 within its line; a line of 80 or more characters has several
    bool endsLine;         // it holds the line's line feed
};

class SeriesReadListener {
public:
    virtual ~SeriesReadListener() = default;

    // The file's first piece, and whether it begins with the keyword. Not
    // called for an empty file.
    virtual void OnFirstPiece(const SeriesPiece& piece, bool bHeader) = 0;
    // A data piece with a field: the term at index nIndex of the table.
    virtual void OnTerm(const SeriesPiece& piece, const DataLine& line, int nIndex) = 0;
    // A data piece with no field, which is no term.
    virtual void OnBlankPiece(const SeriesPiece&) {}
    // nCount more pieces with no field right after the one just told, the last
    // of them on line nLastLine: a run of them passed over in one go.
    virtual void OnMoreBlankPieces(long long /*nCount*/, long long /*nLastLine*/) {}
    // The table is full: this piece and the rest of the file are not read.
    virtual void OnTableFull(const SeriesPiece&) {}
};

// How the reader goes over the pieces with no field: after the first of a run,
// the whole lines of blanks that follow in one go (at the speed of memory), or
// each read and split on its own, as the rules state it. Both tell the
// listener of the same pieces.
enum class SeriesScan { wholeBlankLines, pieceByPiece };

// Reads the open file from where it stands, telling listener what each piece is.
// At most nCapacity terms are reported; the reading stops at the first piece
// after them.
void ReadSeriesFile(CStdioFile& file, SeriesReadListener& listener, int nCapacity,
                    SeriesScan scan = SeriesScan::wholeBlankLines);
