#pragma once

#include <afx/ui/drawing/CGdiObject.h>

class CDC;

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

// A font's attributes. The height is the characters' em height in the device
// context's units, its sign ignored; 0 keeps the device context's own size.
// An empty face name keeps its own face. The weight runs from 1 to 1000
// (FW_NORMAL, FW_BOLD); 0 is FW_NORMAL.
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWeight = 0;
    BOOL lfItalic = FALSE;
    char lfFaceName[32] = {};
};

// What a device context's selected font measures, in its units: the line
// height is tmHeight + tmExternalLeading.
struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
};

// A font to select into a device context (CDC::SelectObject), which then
// draws and measures its text in it.
class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;

    // Replaces the font's drawing object; false, with the font unchanged, for
    // a height, a weight or a face name out of range.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // A font of nPointSize tenths of a point in the face lpszFaceName, sized
    // for pDC (its GetDeviceCaps(LOGPIXELSY)), or for a screen of 96 dots per
    // inch without one.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    // Copies the attributes into pLogFont; 0 when the font has no drawing object.
    int GetLogFont(LOGFONT* pLogFont) const;
};
