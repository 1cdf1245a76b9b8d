/*
 * The painter base is built first, so CPainterDC receives an active painter.
 */
#include "CPaintDC.h"

CPaintDC::CPaintDC(CWnd* pWnd)
    : AfxPaintDCPainter(pWnd->widget()), CPainterDC(m_painter, pWnd->GetSafeHwnd(), CPainterDC::pixelLines)
{
}
