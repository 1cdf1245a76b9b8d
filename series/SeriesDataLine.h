#pragma once

// How one piece of a series data file reads: the header test, the fields of a
// data line, and the decimal number at the start of a field.

#include "SeriesTerm.h"

#include <cstddef>

// The reader takes a file in pieces of at most this many characters, line end
// included; a longer line arrives as several pieces.
inline constexpr int SERIES_PIECE_LENGTH = 80;

// True when the piece begins with exactly "FOURIER".
bool IsSeriesHeader(const char* piece);

// The decimal number at the start of text: an optional sign, digits with an
// optional decimal point (at least one digit), an optional exponent of e or E
// with at least one digit. Sets *pLength to the characters it took, 0 when text
// does not begin with a number (the value is then 0). A number beyond a
// double's range reads as an infinity of its sign, one too small for a double
// as the nearest value a double holds.
double ReadDecimalPrefix(const char* text, size_t* pLength);

// One field of a data line as found in its piece.
struct DataField {
    size_t start = 0;        // offset in the piece
    size_t length = 0;       // characters up to the next blank
    size_t numberLength = 0; // characters of it that formed the number
    double value = 0.0;
};

// The first three fields of a data line, split at runs of space, tab and line
// feed. A field that does not begin with a number reads as 0, as does a field
// that is missing; nFields tells how many were present.
struct DataLine {
    DataField fields[3];
    int nFields = 0;

    SeriesTerm term() const { return {fields[0].value, fields[1].value, fields[2].value}; }
};

DataLine ReadDataLine(const char* piece);
