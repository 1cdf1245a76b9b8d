#pragma once

#include "SeriesFileReader.h"

#include <string>

// What the reader tells of the file at path, opened as the document opens it,
// in words: each piece it reports, with its place, its bytes and what it made
// of them. A run of pieces with no field is one entry (its first piece, how
// many, the line of the last), however the reader told of it, so that the
// two ways of scanning give the same log exactly when they told of the same
// pieces. "" when the file cannot be opened.
std::string LogOfSeriesRead(const std::string& path, SeriesScan scan, int nCapacity);
