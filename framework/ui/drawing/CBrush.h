#pragma once

#include <afx/ui/drawing/CGdiObject.h>

// A solid brush: what CDC::FillRect fills with and CDC::FrameRect frames with.
class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Creates the brush's drawing object at once.
    explicit CBrush(COLORREF crColor);

    BOOL CreateSolidBrush(COLORREF crColor);
    // The brush's colour; false when the brush has no drawing object.
    BOOL GetColor(COLORREF& crColor) const;
};
