/*
 * Renders the pages in view to images and paints those on a canvas inside a scroll area. The
 * setters and a resize all end in redraw, which works out the scale, has drawPage fill an image
 * for each page through the caller's callback, and sizes the canvas to hold them. Painting only
 * copies the finished images, so scrolling does not run the view's drawing code.
 */
#include "PreviewPages.h"

#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/printing/CPageDC.h>

#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

// The grey around the paper and between two pages, in screen pixels.
constexpr int gap = 8;
// A point is 1/72 inch, so 595 points, the width of A4, become about 793 units.
constexpr double unitsPerPoint = AFX_SCREEN_DPI / 72.0;

QRectF inUnits(const QRectF& points)
{
    return QRectF(points.topLeft() * unitsPerPoint, points.size() * unitsPerPoint);
}

// A page's size on the screen, in the widget's pixels, whatever its density.
QSize shownSize(const QImage& page)
{
    return page.deviceIndependentSize().toSize();
}

} // namespace

class PreviewPages::Canvas : public QWidget {
public:
    explicit Canvas(const PreviewPages& pages) : m_pages(pages) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const auto& shown = m_pages.m_shown;
        int width = gap * static_cast<int>(shown.size() - 1);
        for (const QImage& page : shown)
            width += shownSize(page).width();
        // Centres the row but keeps the grey margin when there is no room to spare. Two pages 400
        // wide on a canvas of 1000 make a row of 808, starting at 96 with the second page at 504.
        int x = std::max(gap, (this->width() - width) / 2);
        for (const QImage& page : shown) {
            const QSize size = shownSize(page);
            const int y = std::max(gap, (height() - size.height()) / 2);
            // The shadow is painted first, so the page leaves only its right and lower edges
            // visible.
            painter.fillRect(x + 3, y + 3, size.width(), size.height(), QColor(64, 64, 64));
            painter.drawImage(x, y, page);
            x += size.width() + gap;
        }
    }

private:
    const PreviewPages& m_pages;
};

PreviewPages::PreviewPages(const QPrinter& printer, int nPages, DrawPage drawPage, QWidget* parent)
    : QScrollArea(parent), m_drawPage(std::move(drawPage)),
      m_paper(inUnits(printer.pageLayout().fullRectPoints())),
      m_printable(inUnits(printer.pageLayout().paintRectPoints())), m_area(AfxPageArea(printer)),
      m_nPages(std::max(nPages, 1)), m_canvas(new Canvas(*this))
{
    setAlignment(Qt::AlignCenter);
    // The scroll area owns the canvas from here on but does not resize it; redraw does that.
    setWidget(m_canvas);
    setFocusPolicy(Qt::StrongFocus);
}

PreviewPages::~PreviewPages() = default;

void PreviewPages::setCurrentPage(int nPage)
{
    m_nCurrentPage = std::clamp(nPage, 1, m_nPages);
    redraw();
}

void PreviewPages::setTwoPages(bool bTwoPages)
{
    m_bTwoPages = bTwoPages;
    redraw();
}

void PreviewPages::setZoomLevel(int nLevel)
{
    m_nZoomLevel = std::max(nLevel, 0);
    redraw();
}

QImage PreviewPages::pageImage(int nPage) const
{
    // With pages 2 and 3 shown, page 3 has index 1.
    const int index = nPage - m_nCurrentPage;
    return index >= 0 && index < static_cast<int>(m_shown.size()) ? m_shown[index] : QImage();
}

QRect PreviewPages::printableRect() const
{
    const QPointF origin = (m_printable.topLeft() - m_paper.topLeft()) * m_dScale;
    // The corner is rounded down and the size up.
    return QRect(static_cast<int>(std::floor(origin.x())), static_cast<int>(std::floor(origin.y())),
                 static_cast<int>(std::ceil(m_area.Width() * m_dScale)),
                 static_cast<int>(std::ceil(m_area.Height() * m_dScale)));
}

void PreviewPages::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    redraw();
}

void PreviewPages::redraw()
{
    const int nShown = m_bTwoPages && m_nCurrentPage < m_nPages ? 2 : 1;
    // The whole pages fit in the scroll area's own size, not its viewport's,
    // so scroll bars coming and going do not change the scale.
    const QSize room = contentsRect().size() - QSize(gap * (nShown + 1), gap * 2);
    // The tighter direction decides: a room of 800 by 600 for A4, about 793 by 1122 units, gives
    // min(1.01, 0.53) = 0.53. In two-page mode a lone last page is still fitted as half of a pair,
    // so its size hardly changes. The lower bound keeps the scale positive in a tiny window.
    const double fit = std::max(
        std::min(room.width() / (m_paper.width() * (m_bTwoPages ? 2 : 1)), room.height() / m_paper.height()),
        0.05);
    m_dScale = fit * std::ldexp(1.0, m_nZoomLevel);

    m_shown.clear();
    for (int nPage = m_nCurrentPage; nPage < m_nCurrentPage + nShown; ++nPage)
        m_shown.push_back(drawPage(nPage));
    int width = gap * (nShown + 1);
    int height = 0;
    for (const QImage& page : m_shown) {
        width += shownSize(page).width();
        height = std::max(height, shownSize(page).height() + 2 * gap);
    }
    // At least as large as the viewport, so the grey reaches its edges and the canvas can centre
    // the pages.
    m_canvas->resize(std::max(width, viewport()->width()), std::max(height, viewport()->height()));
    m_canvas->update();
}

QImage PreviewPages::drawPage(int nPage) const
{
    // On a high-density screen the page is drawn on all of its pixels.
    const qreal ratio = devicePixelRatioF();
    QImage page(static_cast<int>(std::ceil(m_paper.width() * m_dScale * ratio)),
                static_cast<int>(std::ceil(m_paper.height() * m_dScale * ratio)), QImage::Format_RGB32);
    // From here the painter counts in screen pixels, so the transform below leaves the ratio out.
    page.setDevicePixelRatio(ratio);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The offset is already in screen pixels and so must come before the scaling, which would
    // otherwise apply to it twice.
    painter.translate((m_printable.topLeft() - m_paper.topLeft()) * m_dScale);
    painter.scale(m_dScale, m_dScale);
    // Cuts off what the view draws outside the printable area.
    painter.setClipRect(QRect(m_area.left, m_area.top, m_area.Width(), m_area.Height()));
    CPageDC dc(painter, m_area);
    m_drawPage(dc, static_cast<UINT>(nPage));
    return page;
}
