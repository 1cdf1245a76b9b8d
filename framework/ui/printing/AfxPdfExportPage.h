#pragma once

class QPdfWriter;

// Sets pdf up for the page the PDF export prints on: A4 upright with 10 mm
// margins, at 1200 dots per inch.
void AfxPreparePdfExportPage(QPdfWriter& pdf);
