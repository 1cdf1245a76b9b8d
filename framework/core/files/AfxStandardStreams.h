#pragma once

#include <string_view>

// Makes a run whose standard output or standard error could not take what
// was written to it end in failure: when the program ends, whatever is still
// waiting for standard output is written, and if any of it could not be, the
// program says "write error" and why on standard error and ends with status 1
// (with status 1 and no word when standard error is what fails). Nothing
// written is no error, so a closed stream that was never used passes. Call it
// once, first thing in the run (AfxWinMain does).
void AfxFailOnUnwritableStandardStreams();

// Writes text to standard output, the way every command's output goes, so
// that a failure keeps its reason for the word at exit.
void AfxWriteStandardOutput(std::string_view text);
