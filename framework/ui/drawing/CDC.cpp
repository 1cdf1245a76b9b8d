/*
 * Holds the state of a drawing context (position, pen, font, text colours and mode) and hands the
 * drawing itself to the surface it owns. Pen, font and text colour are passed to the surface when
 * they are set, while the background colour and mode reach it with each TextOut. The Set and
 * Select methods return the earlier value so that a caller can put it back. A handle map leads
 * from an HDC to its object between construction and destruction.
 */
#include "CDC.h"

#include <afx/core/objects/AfxHandleMap.h>

#include <cstring>

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

AfxHandleMap<HDC, CDC>& deviceContextHandles()
{
    return AfxHandleMap<HDC, CDC>::Instance();
}

} // namespace

CDC::CDC(std::unique_ptr<CDCSurface> surface, HWND hWnd)
    : m_hDC(deviceContextHandles().Add(this)), m_surface(std::move(surface)), m_hWnd(hWnd),
      m_defaultPen(PS_SOLID, 0, RGB(0, 0, 0)), m_pSelectedPen(&m_defaultPen),
      m_pSelectedFont(&m_defaultFont), m_text{RGB(0, 0, 0), RGB(255, 255, 255), OPAQUE}
{
    // The defaults are real objects, so the first SelectObject already returns something that can
    // be selected back.
    m_defaultPen.GetLogPen(&m_pen);
    // No height and no face: the surface's own font.
    const LOGFONT surfaceFont;
    m_defaultFont.CreateFontIndirect(&surfaceFont);
}

CDC::~CDC()
{
    // Taken out of the map before the members go, so that FromHandle cannot find a context half
    // destroyed.
    deviceContextHandles().Remove(m_hDC);
    m_hDC = nullptr;
}

CDC* CDC::FromHandle(HDC hDC)
{
    return hDC ? deviceContextHandles().Find(hDC) : nullptr;
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_position;
    m_position = CPoint(x, y);
    m_surface->moveTo(m_position);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    // The start is saved before the position moves to the end, so successive calls join up:
    // MoveTo(0, 0), LineTo(10, 0), LineTo(10, 5) draws two segments meeting at (10, 0).
    const CPoint from = m_position;
    m_position = CPoint(x, y);
    m_surface->lineTo(from, m_position, m_pen);
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    LOGPEN attributes;
    // A pen that is null or gives no attributes changes nothing; the earlier selection stays in
    // force.
    if (!pPen || !pPen->GetLogPen(&attributes))
        return nullptr;
    CPen* previous = m_pSelectedPen;
    m_pSelectedPen = pPen;
    // LineTo draws with this copy of the attributes; the pointer is kept for the next selection to
    // return.
    m_pen = attributes;
    m_surface->selectPen(m_pen);
    return previous;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    LOGFONT attributes;
    if (!pFont || !pFont->GetLogFont(&attributes))
        return nullptr;
    CFont* previous = m_pSelectedFont;
    m_pSelectedFont = pFont;
    m_surface->selectFont(attributes);
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    const COLORREF previous = m_text.textColour;
    m_text.textColour = crColor & 0x00FFFFFFu;
    m_surface->setTextColour(m_text.textColour);
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    const COLORREF previous = m_text.backgroundColour;
    m_text.backgroundColour = crColor & 0x00FFFFFFu;
    return previous;
}

int CDC::SetBkMode(int nBkMode)
{
    // An unknown mode is refused with 0 and the current one stays.
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE)
        return 0;
    const int previous = m_text.backgroundMode;
    m_text.backgroundMode = nBkMode;
    return previous;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    if (!lpszString || nCount < 0)
        return FALSE;
    // The text ends at nCount or at an earlier terminator: "abc" with a count of 10 draws three
    // characters, with 2 only "ab".
    const size_t length = strnlen(lpszString, static_cast<size_t>(nCount));
    m_surface->textOut(CPoint(x, y), std::string_view(lpszString, length), m_text);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    if (!lpszString || nCount < 0)
        return CSize();
    return m_surface->textExtent(
        std::string_view(lpszString, strnlen(lpszString, static_cast<size_t>(nCount))));
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const
{
    if (!lpMetrics)
        return FALSE;
    *lpMetrics = m_surface->textMetrics();
    return TRUE;
}

BOOL CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    COLORREF colour = 0;
    if (!lpRect || !pBrush || !pBrush->GetColor(colour))
        return FALSE;
    FillSolidRect(lpRect, colour);
    return TRUE;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (lpRect)
        m_surface->fillRect(CRect(*lpRect), clr & 0x00FFFFFFu);
}

BOOL CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    COLORREF colour = 0;
    if (!lpRect || !pBrush || !pBrush->GetColor(colour))
        return FALSE;
    const CRect rect(*lpRect);
    // An empty or inverted rectangle counts as success with nothing drawn.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return TRUE;
    const int left = static_cast<int>(rect.left);
    const int top = static_cast<int>(rect.top);
    const int right = static_cast<int>(rect.right);
    const int bottom = static_cast<int>(rect.bottom);
    m_surface->fillRect(CRect(left, top, right, top + 1), colour);
    if (rect.Height() > 1)
        m_surface->fillRect(CRect(left, bottom - 1, right, bottom), colour);
    // The sides leave out the rows already filled, so no pixel is painted twice: a frame 5 by 4
    // fills rows 0 and 3 whole and only rows 1 and 2 at the sides. The size checks keep a frame
    // one pixel high or wide from filling the same strip again.
    if (rect.Height() > 2) {
        m_surface->fillRect(CRect(left, top + 1, left + 1, bottom - 1), colour);
        if (rect.Width() > 1)
            m_surface->fillRect(CRect(right - 1, top + 1, right, bottom - 1), colour);
    }
    return TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    switch (nIndex) {
    case HORZRES:
        return m_surface->area().Width();
    case VERTRES:
        return m_surface->area().Height();
    case LOGPIXELSX:
    case LOGPIXELSY:
        return m_surface->unitsPerInch();
    default:
        return 0;
    }
}

void CDC::GetSurfaceArea(LPRECT lpRect) const
{
    *lpRect = m_surface->area();
}

HWND WindowFromDC(HDC hDC)
{
    const CDC* pDC = CDC::FromHandle(hDC);
    return pDC ? pDC->GetWindowHandle() : nullptr;
}
