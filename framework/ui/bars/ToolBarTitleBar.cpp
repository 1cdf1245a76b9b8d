/*
 * Sizes, paints and updates the strip that stands in for a dock widget's title bar. Whether it is
 * a grip or a caption is not stored: size hints and painting ask the dock each time, so they
 * follow the bar as it floats or docks. The close button's visibility is stored, so followPlace
 * has to run after each such change. An event filter on the dock and its parent repaints the
 * colours, which depend on which window is active, and measures again when the title changes.
 */
#include "ToolBarTitleBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr int gripThickness = 8;
// Between the caption's edges and its title.
constexpr int captionPadding = 4;

// The close button's side: the style's small icon and a pixel round it.
int closeButtonSide()
{
    return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) + 2;
}

// A cross in the caption's own text colour, which the style's close icon,
// drawn for a light title bar, is not on every caption colour; framed while
// the pointer is over it.
class CaptionCloseButton : public QAbstractButton {
public:
    // The caption is the button's parent as well as the source of its colour, so the pointer needs
    // no null check.
    explicit CaptionCloseButton(ToolBarTitleBar* caption) : QAbstractButton(caption), m_caption(caption)
    {
        // Makes Qt repaint the button as the pointer enters and leaves; without it the frame that
        // depends on underMouse could lag behind the pointer.
        setAttribute(Qt::WA_Hover);
    }
    QSize sizeHint() const override { return {closeButtonSide(), closeButtonSide()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor ink = m_caption->captionTextColor();
        const QRect box = rect().adjusted(1, 1, -2, -2);
        if (underMouse() || isDown())
            painter.fillRect(box, QColor(ink.red(), ink.green(), ink.blue(), isDown() ? 96 : 48));
        // A quarter of the side, but at least 3: a button 18 wide has an inset of 4 and so a cross
        // 10 wide.
        const int inset = std::max(3, width() / 4);
        // At a pixel ratio of 1 or more the line is 1.5 logical units, which is 3 device pixels at
        // ratio 2. Below 1 it widens to stay at 1.5 device pixels: 3 units at ratio 0.5.
        QPen pen(ink, std::max(1.0, devicePixelRatioF()) / devicePixelRatioF() * 1.5);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        const QRectF cross = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }

private:
    ToolBarTitleBar* m_caption;
};

} // namespace

ToolBarTitleBar::ToolBarTitleBar(QDockWidget* dock, bool grip)
    : QWidget(dock), m_dock(dock), m_grip(grip), m_closeButton(new CaptionCloseButton(this))
{
    m_closeButton->setObjectName("close");
    m_closeButton->setAccessibleName("Close");
    m_closeButton->setToolTip("Close");
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->hide();
    connect(m_closeButton, &QAbstractButton::clicked, dock, &QWidget::hide);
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
    // While the bar floats, this widget's window is the dock itself, so the frame's window has to
    // be asked separately.
    return isActiveWindow() || (frame && frame->isActiveWindow());
}

QColor ToolBarTitleBar::captionColor() const
{
    return palette().color(isActive() ? QPalette::Highlight : QPalette::Mid);
}

QColor ToolBarTitleBar::captionTextColor() const
{
    return palette().color(isActive() ? QPalette::HighlightedText : QPalette::WindowText);
}

QSize ToolBarTitleBar::sizeHint() const
{
    if (isCaption()) {
        // The close button is a square as high as the caption, so the height is added to the width
        // as well. With a font height of 15, an icon of 16 and a title 60 wide, the height is
        // max(17, 18) = 18 and the width 60 + 8 + 18 = 86.
        const int height = std::max(fontMetrics().height() + 2, closeButtonSide());
        return {fontMetrics().horizontalAdvance(m_dock->windowTitle()) + 2 * captionPadding + height, height};
    }
    return m_grip ? QSize(gripThickness, gripThickness) : QSize(0, 0);
}

// A floating bar may be narrowed to one button whatever its title: the title
// is cut short instead; the close button stays.
QSize ToolBarTitleBar::minimumSizeHint() const
{
    return isCaption() ? QSize(sizeHint().height(), sizeHint().height()) : sizeHint();
}

void ToolBarTitleBar::followPlace()
{
    m_closeButton->setVisible(isCaption());
    // Placed here too, since a change of place that leaves the size alone brings no resizeEvent.
    m_closeButton->setGeometry(closeButtonRect());
}

QRect ToolBarTitleBar::closeButtonRect() const
{
    const int side = height();
    // The rectangle is worked out left to right and then mirrored if need be: in a caption of 100
    // by 18 the button starts at x = 82, or at 0 when the layout runs right to left.
    return QStyle::visualRect(layoutDirection(), rect(), QRect(width() - side, 0, side, side));
}

void ToolBarTitleBar::resizeEvent(QResizeEvent*)
{
    m_closeButton->setGeometry(closeButtonRect());
}

bool ToolBarTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        update();
        m_closeButton->update();
        // The floating bar's border shares the caption's colour, so the dock is repainted as well.
        m_dock->update();
    } else if (watched == m_dock && event->type() == QEvent::WindowTitleChange) {
        // The title's width is part of sizeHint, so the layout has to ask again.
        updateGeometry();
        update();
    }
    // The filter only observes; the dock and the frame still handle the event themselves.
    return false;
}

void ToolBarTitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isCaption()) {
        painter.fillRect(rect(), captionColor());
        painter.setPen(captionTextColor());
        // Leaves out the padding on both sides and the button's square: 100 by 18 gives a text
        // area 74 wide, starting at x = 4 before mirroring. A longer title is elided to that
        // width.
        const QRect textArea = QStyle::visualRect(
            layoutDirection(), rect(), rect().adjusted(captionPadding, 0, -captionPadding - height(), 0));
        painter.drawText(textArea, Qt::AlignLeading | Qt::AlignVCenter,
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
