#pragma once

#include <afx/core/objects/CObject.h>
#include <afx/core/strings/CString.h>
#include <afx/ui/drawing/CDCSurface.h>
#include <afx/ui/drawing/CPen.h>
#include <afx/ui/windows/CWnd.h>

#include <memory>

// Device context handles are opaque to the program; the layer maps them back
// to the CDC that owns them.
using HDC = struct AfxDeviceContextHandleTag*;

// A device context: drawing state and the operations the program draws with,
// over a surface that does the drawing. It knows the window whose client area
// it paints, or that it paints none (a printer's page, an export).
//
// Coordinates are the surface's units, origin at the upper-left corner of the
// drawing area, y growing downward. A fresh device context has a black solid
// pen of width 0 selected, black text on an opaque white background, and its
// current position at (0, 0).
//
// The framework's own device contexts over a QPainter are CPainterDC (a window, an
// image, an SVG) and CPageDC (a printed or PDF page).
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    // Draws on surface, which the device context owns. hWnd is the window
    // whose client area the surface paints, or null when it paints none.
    explicit CDC(std::unique_ptr<CDCSurface> surface, HWND hWnd = nullptr);
    ~CDC() override;

    // The device context behind hDC, or null for a handle none has.
    static CDC* FromHandle(HDC hDC);

    // Makes (x, y) the current position; returns the previous one.
    CPoint MoveTo(int x, int y);
    // Draws with the current pen from the current position to (x, y), leaving
    // (x, y) itself undrawn, and makes it the current position.
    BOOL LineTo(int x, int y);
    CPoint GetCurrentPosition() const { return m_position; }

    // Makes pPen current and returns the pen that was; null, with nothing
    // changed, for a null pen or one without a drawing object. The device
    // context copies the pen's attributes, so releasing a pen that is still
    // selected leaves drawing defined.
    CPen* SelectObject(CPen* pPen);

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const { return m_text.textColour; }
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return m_text.backgroundColour; }
    int SetBkMode(int nBkMode);
    int GetBkMode() const { return m_text.backgroundMode; }

    // Draws the first nCount bytes of lpszString (fewer if a NUL comes first)
    // with (x, y) as the text's upper-left corner, in the current font, text
    // colour and background.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);

    // The drawing area the surface gives: what a device context that paints
    // no window draws into. A window's device context draws into the window's
    // client area instead (WindowFromDC, CWnd::GetClientRect).
    void GetSurfaceArea(LPRECT lpRect) const;

    // The window whose client area this device context paints, or null.
    HWND GetWindowHandle() const { return m_hWnd; }

    CDCSurface& surface() { return *m_surface; }

    HDC m_hDC = nullptr;

private:
    std::unique_ptr<CDCSurface> m_surface;
    HWND m_hWnd;
    CPoint m_position;
    CPen m_defaultPen;
    CPen* m_pSelectedPen;
    LOGPEN m_pen;
    AfxTextAttributes m_text;
};

// The window whose client area hDC paints; null for a device context of no
// window, such as a printer's or an export's.
HWND WindowFromDC(HDC hDC);
