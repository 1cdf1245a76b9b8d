#pragma once

#include <afx/core/objects/CRect.h>
#include <afx/ui/drawing/CGdiObject.h>

// The pen styles the layer draws. A null pen draws nothing.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// A pen's attributes. Width 0 and width 1 both mean the thinnest line the
// surface has: one pixel on a pixel surface, one unit on a page.
struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
    friend bool operator==(const LOGPEN& a, const LOGPEN& b)
    {
        return a.lopnStyle == b.lopnStyle && a.lopnWidth.x == b.lopnWidth.x && a.lopnColor == b.lopnColor;
    }
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    // Creates the pen's drawing object at once; throws std::invalid_argument
    // for a style the layer does not draw or a negative width.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);

    // Replaces the pen's drawing object; false, with the pen unchanged, for a
    // style the layer does not draw or a negative width.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // Copies the attributes into pLogPen; 0 when the pen has no drawing object.
    int GetLogPen(LOGPEN* pLogPen) const;
};
