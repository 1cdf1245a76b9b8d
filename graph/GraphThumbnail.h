#pragma once

#include <afx/core/objects/CRect.h>
#include <afx/core/strings/CString.h>

class CDC;
class CSinuscribeDoc;

// A file manager's picture of a series file: the graph's curve and axis over
// one period, laid out as the window lays them out, without the heading, the
// labels and the ticks, which at an icon's size would cover the curve they
// describe; the curve's pen grows with the picture so that it still reads at
// the larger sizes.
inline constexpr int LARGEST_THUMBNAIL_SIDE = 1024;

// The picture's pixels for a longer side of nLongestSide: the window's 4:3,
// nLongestSide wide and three quarters of it high, rounded, at least 1.
CSize GraphThumbnailSize(int nLongestSide);

// Draws the thumbnail of doc into the area pDC's surface gives.
void DrawGraphThumbnail(const CSinuscribeDoc& doc, CDC* pDC);

// Writes doc's thumbnail, nLongestSide pixels on its longer side, as a PNG
// image to lpszPathName straight away, whatever its name ends in (a file
// manager names its output as it likes); the reason when it cannot. It draws
// no text, so it needs no fonts. Every column is evaluated on the calling
// thread: file managers make many thumbnails at once, each its own process.
BOOL WriteGraphThumbnail(const CSinuscribeDoc& doc, LPCTSTR lpszPathName, int nLongestSide, CString& reason);
