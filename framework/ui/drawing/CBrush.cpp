/*
 * Keeps a solid brush's colour in a record attached to the drawing object, where GetColor finds
 * it.
 */
#include "CBrush.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

namespace {

struct BrushRecord : AfxDrawingObjectRecord {
    explicit BrushRecord(COLORREF crColor) : colour(crColor) {}
    COLORREF colour;
};

} // namespace

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    // Only the low three bytes are kept: 0xFF102030 is stored as 0x00102030.
    AttachRecord(std::make_unique<BrushRecord>(crColor & 0x00FFFFFFu));
    return TRUE;
}

BOOL CBrush::GetColor(COLORREF& crColor) const
{
    const auto* brush = static_cast<const BrushRecord*>(record());
    if (!brush)
        return FALSE;
    crColor = brush->colour;
    return TRUE;
}
