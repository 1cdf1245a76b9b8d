/*
 * Keeps a font's attributes as a checked LOGFONT in the record behind the handle; a point size is
 * first turned into a height, then passes the same checks.
 */
#include "CFont.h"

#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/CDC.h>

#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

namespace {

struct FontRecord : AfxDrawingObjectRecord {
    explicit FontRecord(const LOGFONT& attributes) : logFont(attributes) {}
    LOGFONT logFont;
};

// Larger than any page is tall in a device context's units.
constexpr LONG largestHeight = 1 << 20;

} // namespace

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    // The face name must have its NUL within the array, so that reading it as a string later stays
    // in bounds.
    if (!lpLogFont || lpLogFont->lfHeight < -largestHeight || lpLogFont->lfHeight > largestHeight ||
        lpLogFont->lfWeight < 0 || lpLogFont->lfWeight > 1000 ||
        !std::memchr(lpLogFont->lfFaceName, '\0', sizeof lpLogFont->lfFaceName))
        return FALSE;
    AttachRecord(std::make_unique<FontRecord>(*lpLogFont));
    return TRUE;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont;
    const int unitsPerInch = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : AFX_SCREEN_DPI;
    // Tenths of a point, 72 points to the inch: 90 at 96 units per inch gives 12, stored as -12.
    const double height = std::round(nPointSize / 720.0 * unitsPerInch);
    // Tested as a double, because casting an oversized value to int would be undefined.
    if (nPointSize <= 0 || height > largestHeight)
        return FALSE;
    logFont.lfHeight = -std::max(1, static_cast<int>(height));
    const char* face = lpszFaceName ? lpszFaceName : "";
    if (std::strlen(face) >= sizeof logFont.lfFaceName)
        return FALSE;
    std::strcpy(logFont.lfFaceName, face);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    const auto* font = static_cast<const FontRecord*>(record());
    if (!font)
        return 0;
    *pLogFont = font->logFont;
    return static_cast<int>(sizeof(LOGFONT));
}
