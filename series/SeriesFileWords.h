#pragma once

#include "SeriesFileReader.h"

#include <cstddef>
#include <string>

// The words in which the program tells how a file was read, shared by the
// check command's report and the status bar's line about a file that gave no
// series.

// Text from the file in double quotes, every byte above 0x7F escaped too,
// so that the words show the bytes as they are.
std::string QuoteFileText(const char* text, std::size_t length);

// Why a first piece is no header: "it begins with a blank", ...
std::string MissingHeaderReason(const SeriesPiece& piece);
