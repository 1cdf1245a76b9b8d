/*
 * Keeps the drawing state of a device context and passes each operation to its surface, which does
 * the drawing. A handle map is shared by all contexts: the constructor registers the object,
 * FromHandle and WindowFromDC look it up, and the destructor takes it out. The current pen and
 * text attributes are kept as copies and travel with each line or text.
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
      m_defaultPen(PS_SOLID, 0, RGB(0, 0, 0)),
      m_pSelectedPen(&m_defaultPen), m_text{RGB(0, 0, 0), RGB(255, 255, 255), OPAQUE}
{
    // Fills m_pen, which the initialiser list leaves unset. The surface gets no selectPen for this
    // first pen; it sees it with the first lineTo.
    m_defaultPen.GetLogPen(&m_pen);
}

CDC::~CDC()
{
    // The handle goes first, while the surface still exists, so a lookup can't reach a
    // half-destroyed context.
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
    const CPoint from = m_position;
    m_position = CPoint(x, y);
    m_surface->lineTo(from, m_position, m_pen);
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    LOGPEN attributes;
    if (!pPen || !pPen->GetLogPen(&attributes))
        return nullptr;
    // This may be m_defaultPen, which lives only as long as this device context.
    CPen* previous = m_pSelectedPen;
    m_pSelectedPen = pPen;
    m_pen = attributes;
    m_surface->selectPen(m_pen);
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    const COLORREF previous = m_text.textColour;
    // Clears the top byte, so 0xFF0000FF is kept and later returned as 0x000000FF.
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
    // Zero is neither mode, so callers can tell a refusal from a previous mode.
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
    // The count is an upper bound: "ab" with nCount 5 gives 2 bytes.
    const size_t length = strnlen(lpszString, static_cast<size_t>(nCount));
    m_surface->textOut(CPoint(x, y), std::string_view(lpszString, length), m_text);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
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
