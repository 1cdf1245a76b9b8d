/*
 * Lays a toolbar's items out in one row, one column or wrapped rows, as the mode says. One pass,
 * arrange, both measures and places: heightForWidth runs it without moving the items and
 * setGeometry runs it to move them, so both break rows by the same rules. The size hints are added
 * up separately from the items' own hints. A change of mode or of docking preview invalidates the
 * layout, so that its sizes are worked out afresh.
 */
#include "ToolBarLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

ToolBarLayout::ToolBarLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(2, 2, 2, 2);
    setSpacing(0);
}

ToolBarLayout::~ToolBarLayout()
{
    // The layout owns its items, and QLayout does not delete them; takeAt gives null once the list
    // is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ToolBarLayout::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    invalidate();
}

void ToolBarLayout::setDockingPreview(std::optional<int> captionHeight)
{
    if (m_previewCaption == captionHeight)
        return;
    m_previewCaption = captionHeight;
    invalidate();
}

void ToolBarLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

void ToolBarLayout::addSeparator(QWidget* separator)
{
    m_separators.append(separator);
    addWidget(separator);
}

bool ToolBarLayout::isSeparator(const QLayoutItem* item) const
{
    return item->widget() && m_separators.contains(item->widget());
}

QLayoutItem* ToolBarLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* ToolBarLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int ToolBarLayout::heightForWidth(int width) const
{
    // The height passed may be 0, since arrange reads only the position and width of the area.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ToolBarLayout::sizeHint() const
{
    if (m_mode == Mode::Wrap && m_previewCaption)
        return minimumSize();
    const QMargins margins = contentsMargins();
    int along = 0;
    int across = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        if (m_mode == Mode::Column) {
            along += hint.height();
            across = std::max(across, hint.width());
        } else {
            along += hint.width();
            across = std::max(across, hint.height());
        }
    }
    const QSize inner = m_mode == Mode::Column ? QSize(across, along) : QSize(along, across);
    return inner.grownBy(margins);
}

QSize ToolBarLayout::lineThickness() const
{
    // Width and height are maximized separately, so they may come from different items.
    QSize largest;
    for (const QLayoutItem* item : m_items)
        largest = largest.expandedTo(item->sizeHint());
    return largest.grownBy(contentsMargins());
}

QSize ToolBarLayout::minimumSize() const
{
    if (m_mode != Mode::Wrap)
        return sizeHint();
    const QSize line = lineThickness();
    // The caption stands above the buttons, so its height is taken off: with a line of 26 and a
    // caption of 10 the buttons ask for 16, and both together for 26.
    if (m_previewCaption)
        return {line.width(), std::max(0, line.height() - *m_previewCaption)};
    return line;
}

void ToolBarLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ToolBarLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const Qt::LayoutDirection direction =
        parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    const auto place = [&](QLayoutItem* item, const QRect& geometry) {
        if (apply)
            item->setGeometry(QStyle::visualRect(direction, rect, geometry));
    };
    // QRect::right() is x + width - 1, hence the + 1: an item ending exactly at the edge still
    // fits.
    const auto fitsInRow = [&](int x, int width) { return x + width <= area.right() + 1; };
    int x = area.x();
    int y = area.y();
    int lineExtent = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        QLayoutItem* item = m_items.at(i);
        const QSize hint = item->sizeHint();
        if (m_mode == Mode::Column) {
            place(item,
                  QRect(QPoint(area.x(), y), QSize(std::max(hint.width(), area.width()), hint.height())));
            y += hint.height();
            continue;
        }
        if (m_mode == Mode::Wrap && isSeparator(item)) {
            // Left out at the start of a row, and where the next button would
            // not fit after it, at its end.
            const QLayoutItem* next = i + 1 < m_items.size() ? m_items.at(i + 1) : nullptr;
            if (x == area.x() || !next || !fitsInRow(x + hint.width(), next->sizeHint().width())) {
                // An empty rectangle hides the separator, and x stays put, so it takes no room in
                // the row.
                place(item, QRect(QPoint(x, y), QSize(0, 0)));
                continue;
            }
        }
        // The first item of a row is placed even when it is too wide, so no row is left empty.
        if (m_mode == Mode::Wrap && x > area.x() && !fitsInRow(x, hint.width())) {
            x = area.x();
            y += lineExtent;
            lineExtent = 0;
        }
        place(item, QRect(QPoint(x, y), hint));
        x += hint.width();
        lineExtent = std::max(lineExtent, hint.height());
    }
    if (m_mode != Mode::Column)
        y += lineExtent;
    // Three buttons of 23 by 22 at width 50 wrap into two rows: 2 + 22 + 22 + 2 = 48.
    return y - rect.y() + contentsMargins().bottom();
}
