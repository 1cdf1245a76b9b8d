#pragma once

#include <QImage>

#include <string>

// A PDF file as poppler's tools read it (pdfinfo, pdftoppm): what a reader of
// the printed file gets, independently of the Qt that wrote it.

// The number of pages, or -1 when pdfinfo cannot read the file.
int PdfPageCount(const std::string& path);

// One page rendered at dotsPerInch (to standard output, without an output
// root); a null image when pdftoppm cannot render it.
QImage RenderPdfPage(const std::string& path, int dotsPerInch, int page = 1);
