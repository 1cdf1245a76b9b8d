/*
 * Draws into an SVG held in memory, then writes the text out in one go; a painter that cannot
 * begin leaves the path untouched.
 */
#include "writers/AfxExportWriters.h"

#include "dialogs/AfxScreenFont.h"
#include "drawing/CPainterDC.h"
#include "writers/AfxWriteWholeFile.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

BOOL AfxWriteSvgFile(LPCTSTR lpszPathName, CSize clientSize, const AfxDrawing& draw, const CString& title,
                     CString& reason)
{
    QBuffer svgText;
    svgText.open(QIODevice::WriteOnly);
    const QSize size(static_cast<int>(clientSize.cx), static_cast<int>(clientSize.cy));
    QSvgGenerator svg;
    svg.setOutputDevice(&svgText);
    svg.setSize(size);
    // The view box equals the size, so one drawing unit is one pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(AFX_SCREEN_DPI);
    svg.setTitle(QString::fromUtf8(title.GetString()));
    QPainter painter;
    if (!painter.begin(&svg)) {
        reason = "The SVG drawing could not be started";
        return FALSE;
    }
    // An SVG has no background of its own.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(AfxScreenFont());
    {
        CPainterDC dc(painter, nullptr, CPainterDC::vectorLines);
        draw(&dc);
    }
    // The generator puts the document together when painting ends, so this must come before
    // svgText is read.
    painter.end();
    return AfxWriteWholeFile(lpszPathName,
                             std::string_view(svgText.data().constData(), svgText.data().size()), reason);
}
