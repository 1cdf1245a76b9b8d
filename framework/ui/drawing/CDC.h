#pragma once

#include <afx/core/objects/CObject.h>
#include <afx/core/strings/CString.h>
#include <afx/ui/drawing/CBrush.h>
#include <afx/ui/drawing/CDCSurface.h>
#include <afx/ui/drawing/CFont.h>
#include <afx/ui/drawing/CPen.h>
#include <afx/ui/windows/CWnd.h>

#include <memory>

// Device context handles are opaque to the program; the layer maps them back
// to the CDC that owns them.
using HDC = struct AfxDeviceContextHandleTag*;

// What GetDeviceCaps tells.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// A device context: drawing state and the operations the program draws with,
// over a surface that does the drawing. It knows the window whose client area
// it paints, or that it paints none (a printer's page, an export).
//
// Coordinates are the surface's units, origin at the upper-left corner of the
// drawing area, y growing downward. A fresh device context has a black solid
// pen of width 0 selected, black text on an opaque white background, and its
// current position at (0, 0); its font is the surface's own (a page's and an
// image's: the screen's font at its screen size, AfxScreenFont).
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

    // Makes pFont the font text is drawn and measured in and returns the font
    // that was; null, with nothing changed, for a null font or one without a
    // drawing object. As with a pen, its attributes are copied.
    CFont* SelectObject(CFont* pFont);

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
    // The advance and the height of the first nCount bytes of lpszString in
    // the selected font, as TextOut would draw them.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;

    // Fills the rectangle with the brush, its right and bottom edges left
    // out; false for a brush without a drawing object.
    BOOL FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    // Draws a border one unit wide with the brush just inside the
    // rectangle's edges, the right and bottom ones left out as FillRect does.
    BOOL FrameRect(LPCRECT lpRect, CBrush* pBrush);

    // HORZRES and VERTRES: the drawing area's width and height in the device
    // context's units; LOGPIXELSX and LOGPIXELSY: its units per inch (96 on a
    // page, which is laid out like a screen). 0 for anything else.
    int GetDeviceCaps(int nIndex) const;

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
    CFont m_defaultFont;
    CFont* m_pSelectedFont;
    AfxTextAttributes m_text;
};

// The window whose client area hDC paints; null for a device context of no
// window, such as a printer's or an export's.
HWND WindowFromDC(HDC hDC);
