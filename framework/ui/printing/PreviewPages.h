#pragma once

#include <afx/core/objects/AfxTypes.h>
#include <afx/core/objects/CRect.h>

#include <QImage>
#include <QRectF>
#include <QScrollArea>

#include <functional>
#include <vector>

class CDC;
class QPrinter;

// The pages of a print preview as the screen shows them: white paper on grey,
// one page or two side by side, the whole of them in view or magnified. Each
// page is drawn through a page device context at the preview's own scale (so
// many screen pixels per page unit), on the same printable area and in the same
// units as the printed page, and kept as an image until the scale, the page or
// the window's size changes.
class PreviewPages : public QScrollArea {
public:
    // Draws page nPage (counted from 1) on dc, whose drawing area is the page's.
    using DrawPage = std::function<void(CDC& dc, UINT nPage)>;

    PreviewPages(const QPrinter& printer, int nPages, DrawPage drawPage, QWidget* parent);
    ~PreviewPages() override;

    int pageCount() const { return m_nPages; }
    // The first page shown.
    int currentPage() const { return m_nCurrentPage; }
    void setCurrentPage(int nPage);
    bool twoPages() const { return m_bTwoPages; }
    void setTwoPages(bool bTwoPages);
    // 0 shows the whole page or pages; each level above doubles the scale.
    int zoomLevel() const { return m_nZoomLevel; }
    void setZoomLevel(int nLevel);
    // Screen pixels per page unit, as the pages are drawn now.
    double scale() const { return m_dScale; }
    // A page shown now, paper and all; null for a page not shown.
    QImage pageImage(int nPage) const;
    // The printable area on the paper of pageImage, in its pixels.
    QRect printableRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    void redraw();
    QImage drawPage(int nPage) const;

    DrawPage m_drawPage;
    // The paper, and the printable area on it, in page units.
    QRectF m_paper;
    QRectF m_printable;
    CRect m_area;
    int m_nPages;
    int m_nCurrentPage = 1;
    bool m_bTwoPages = false;
    int m_nZoomLevel = 0;
    double m_dScale = 1.0;
    Canvas* m_canvas;
    std::vector<QImage> m_shown;
};
