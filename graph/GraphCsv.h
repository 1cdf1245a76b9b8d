#pragma once

#include <afx/core/objects/CRect.h>

#include <string>

class CSinuscribeDoc;

// The curve of doc laid out in clientSize as a table, one line per sampled
// column after the header "column,time,value,row": the column, its time in
// seconds, the series' value there and the row the curve point is drawn at.
// Numbers are in their shortest form that reads back to the same double.
// A document that is not loaded has no curve: the header alone.
std::string FormatCurveCsv(const CSinuscribeDoc& doc, CSize clientSize);
