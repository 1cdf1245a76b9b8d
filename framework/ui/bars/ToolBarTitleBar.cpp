/*
 * The widget has two looks, caption and grip, and asks the dock widget at each size query and
 * paint which one applies, so no state has to be kept in step with docking. An event filter on the
 * dock widget and its parent turns activation and title changes into repaints. The colour and the
 * text pen both follow isActive.
 */
#include "ToolBarTitleBar.h"

#include <QDockWidget>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

constexpr int gripThickness = 8;
// Between the caption's edges and its title.
constexpr int captionPadding = 4;

} // namespace

ToolBarTitleBar::ToolBarTitleBar(QDockWidget* dock, bool grip) : QWidget(dock), m_dock(dock), m_grip(grip)
{
    // The caption shows the bar's title, and looks active while the frame the
    // bar belongs to is active.
    dock->installEventFilter(this);
    if (QWidget* frame = dock->parentWidget())
        frame->installEventFilter(this);
}

bool ToolBarTitleBar::isCaption() const
{
    return m_dock->isFloating();
}

bool ToolBarTitleBar::isActive() const
{
    const QWidget* frame = m_dock->parentWidget();
    // A floating bar is a window of its own, so the frame's activation has to be asked for
    // separately.
    return isActiveWindow() || (frame && frame->isActiveWindow());
}

QColor ToolBarTitleBar::captionColor() const
{
    return palette().color(isActive() ? QPalette::Highlight : QPalette::Mid);
}

// A caption is as wide as its title plus padding on both sides: a 60-pixel title gives 68. The
// grip asks for its thickness in both directions, as it may run along either side of the bar.
QSize ToolBarTitleBar::sizeHint() const
{
    if (isCaption())
        return {fontMetrics().horizontalAdvance(m_dock->windowTitle()) + 2 * captionPadding,
                fontMetrics().height() + 2};
    return m_grip ? QSize(gripThickness, gripThickness) : QSize(0, 0);
}

// A floating bar may be narrowed to one button whatever its title: the title
// is cut short instead.
QSize ToolBarTitleBar::minimumSizeHint() const
{
    return isCaption() ? QSize(0, sizeHint().height()) : sizeHint();
}

bool ToolBarTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        update();
        // The floating bar's border takes the caption's colour, so it has to be repainted along
        // with it.
        m_dock->update();
    } else if (watched == m_dock && event->type() == QEvent::WindowTitleChange) {
        // The title's width is part of the size hint, so the layout must ask again.
        updateGeometry();
        update();
    }
    // The filter just observes; true would keep the event from the watched widget.
    return false;
}

void ToolBarTitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isCaption()) {
        const bool active = isActive();
        painter.fillRect(rect(), captionColor());
        painter.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::WindowText));
        // The inset matches the padding in sizeHint: a caption at its hinted width of 68 leaves
        // the 60 pixels its title needs, and a narrower one gets an ellipsis.
        const QRect textArea = rect().adjusted(captionPadding, 0, -captionPadding, 0);
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(m_dock->windowTitle(), Qt::ElideRight, textArea.width()));
        return;
    }
    if (!m_grip)
        return;
    QStyleOption option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 2, -1, -2);
    if (width() > height())
        option.state |= QStyle::State_Horizontal;
    else
        option.state &= ~QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
}
