#pragma once

class QFont;

// The dots per inch of the screen a drawing is laid out for when it is drawn
// where no screen is (an image, an SVG, a page): one unit of its layout is one
// such pixel.
inline constexpr int AFX_SCREEN_DPI = 96;

// The application's font as a screen of AFX_SCREEN_DPI shows it, sized in
// pixels so that it measures the same on any device: the default "Sans Serif"
// of 9 points is 12 pixels. Images, SVGs and pages draw their text in it.
QFont AfxScreenFont();

// Loads the system's font configuration and the screen font's files now, as
// work about to take much memory does first: a library that runs out of
// memory while it reads its configuration prints its own complaints.
void AfxLoadScreenFont();
