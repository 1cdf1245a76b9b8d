/*
 * Sizing and placing share one routine, arrange, which walks the items once and either just
 * measures or also sets their geometry, so the height promised by heightForWidth matches the rows
 * setGeometry later makes. The mode picks the direction and whether lines break. The layout owns
 * its items until takeAt hands one over to the caller.
 */
#include "ToolBarLayout.h"

#include <QWidget>

#include <algorithm>

ToolBarLayout::ToolBarLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(2, 2, 2, 2);
    setSpacing(0);
}

ToolBarLayout::~ToolBarLayout()
{
    // takeAt removes the item it returns, so the loop ends once the list is empty. Deleting an
    // item made for a widget leaves the widget to its parent.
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

void ToolBarLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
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
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ToolBarLayout::sizeHint() const
{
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

QSize ToolBarLayout::minimumSize() const
{
    // A row or column cannot break, so it needs its full hint; wrapped rows can shrink to the
    // largest single item.
    if (m_mode != Mode::Wrap)
        return sizeHint();
    QSize largest;
    for (const QLayoutItem* item : m_items)
        largest = largest.expandedTo(item->sizeHint());
    return largest.grownBy(contentsMargins());
}

void ToolBarLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ToolBarLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineExtent = 0;
    for (QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        if (m_mode == Mode::Column) {
            if (apply)
                item->setGeometry(
                    QRect(QPoint(area.x(), y), QSize(std::max(hint.width(), area.width()), hint.height())));
            y += hint.height();
            continue;
        }
        // right() is the last pixel inside, hence the + 1. With width 50 and margins of 2 the area
        // covers 2 to 47: two 23-pixel buttons end exactly at 48 and fit, a third wraps. The x >
        // area.x() test keeps an item wider than the area from leaving an empty row before it.
        if (m_mode == Mode::Wrap && x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineExtent;
            lineExtent = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width();
        lineExtent = std::max(lineExtent, hint.height());
    }
    if (m_mode != Mode::Column)
        y += lineExtent;
    // y started below the top margin, so only the bottom one is missing: two rows of 22 give 2 +
    // 44 + 2 = 48.
    return y - rect.y() + contentsMargins().bottom();
}
