#pragma once

class CSinuscribeDoc;

// How many of the curve's points DrawGraph puts on another row than the
// reference evaluation (the C library's sin, column by column) gives, drawing
// doc on a width by height area; -1 when the drawing has not the expected shape.
int CountMovedCurveRows(CSinuscribeDoc& doc, int width, int height);
