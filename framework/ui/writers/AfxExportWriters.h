#pragma once

#include <afx/core/objects/CRect.h>
#include <afx/core/strings/CString.h>
#include <afx/ui/writers/AfxPngEncoder.h>

#include <functional>
#include <string_view>

class CDC;
class QPdfWriter;

// Draws one picture on the device context it is given.
using AfxDrawing = std::function<void(CDC* pDC)>;

// Each draws into memory, then writes lpszPathName straight away, in the form
// its name says, and gives the reason when it cannot; callers that must never
// leave a file half written write through AfxReplaceFile. The device context
// draw gets belongs to no window.
//
// A PNG image of clientSize pixels, white where nothing is drawn, text in
// AfxScreenFont, its bands encoded on the threads runParts gives. At a scale
// other than 1 the drawing is laid out in a client area of clientSize as
// before, and drawn on clientSize times dScale pixels, rounded, as a screen of
// that scale shows it.
BOOL AfxWritePngFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, CString& reason,
                     const AfxPartRunner& runParts = AfxRunPartsInTurn, double dScale = 1.0);
// An SVG drawing of clientSize pixels at 96 per inch, white where nothing is
// drawn, with vector lines and text in AfxScreenFont.
BOOL AfxWriteSvgFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, const CString& title,
                     CString& reason);
// A one-page PDF, A4 upright with 10 mm margins at 1200 dots per inch, drawn
// through a CPageDC as a printed page is.
BOOL AfxWritePdfPage(LPCTSTR lpszPathName, const AfxDrawing& draw, const CString& title, CString& reason);

// Sets pdf up for the page the PDF export prints on: A4 upright with 10 mm
// margins, at 1200 dots per inch.
void AfxPreparePdfExportPage(QPdfWriter& pdf);

// Writes bytes to lpszPathName, replacing what it held, and makes sure they
// reached the file; false with the reason in words ("File too large") when
// any part of it fails.
BOOL AfxWriteWholeFile(LPCTSTR lpszPathName, std::string_view bytes, CString& reason);
