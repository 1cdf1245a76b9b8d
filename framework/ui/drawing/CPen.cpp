/*
 * Validates pen attributes and stores them in a record that the base class owns. The constructor
 * turns a refusal by CreatePen into an exception, and GetLogPen reads the record back.
 */
#include "CPen.h"

#include <stdexcept>

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

namespace {

struct PenRecord : AfxDrawingObjectRecord {
    explicit PenRecord(const LOGPEN& attributes) : logPen(attributes) {}
    LOGPEN logPen;
};

} // namespace

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (!CreatePen(nPenStyle, nWidth, crColor))
        throw std::invalid_argument("a pen of that style or width cannot be drawn");
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // Checked before the record is replaced, so a refused call keeps the old pen.
    if ((nPenStyle != PS_SOLID && nPenStyle != PS_NULL) || nWidth < 0)
        return FALSE;
    AttachRecord(std::make_unique<PenRecord>(
        LOGPEN{static_cast<UINT>(nPenStyle), POINT{nWidth, 0}, crColor & 0x00FFFFFFu}));
    return TRUE;
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    // The cast relies on CreatePen having attached a PenRecord.
    const auto* pen = static_cast<const PenRecord*>(record());
    if (!pen)
        return 0;
    *pLogPen = pen->logPen;
    return static_cast<int>(sizeof(LOGPEN));
}
