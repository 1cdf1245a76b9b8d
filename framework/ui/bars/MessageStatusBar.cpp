#include "MessageStatusBar.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSizeGrip>
#include <QStyleOption>

#include <algorithm>

namespace {

// The room QStatusBar leaves between the bar's left edge and its message.
constexpr int messageIndent = 6;

} // namespace

MessageStatusBar::MessageStatusBar(QWidget* parent) : QStatusBar(parent)
{
    connect(this, &QStatusBar::messageChanged, this, [this] { updateToolTip(); });
}

QRect MessageStatusBar::messageRect() const
{
    // While a message shows, the bar hides every pane but the permanent ones,
    // the indicators, which stand at its right end.
    int right = width() - 12;
    for (const QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow())
            right = std::min(right, child->x() - 2);
    }
    return QRect(messageIndent, 0, std::max(0, right - messageIndent), height());
}

QString MessageStatusBar::shownMessage() const
{
    const QString message = currentMessage();
    if (message.isEmpty())
        return QString();
    return fontMetrics().elidedText(message, Qt::ElideMiddle, messageRect().width());
}

void MessageStatusBar::paintEvent(QPaintEvent* event)
{
    if (currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    // As QStatusBar paints a message, only elided.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    for (const QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || qobject_cast<const QSizeGrip*>(child))
            continue;
        option.rect = child->geometry().adjusted(-2, -1, 2, 1);
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &option, &painter, child);
    }
    painter.setPen(palette().windowText().color());
    painter.drawText(messageRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shownMessage());
}

bool MessageStatusBar::event(QEvent* event)
{
    // The panes may have moved since the message came: the tip follows them.
    if (event->type() == QEvent::ToolTip)
        updateToolTip();
    return QStatusBar::event(event);
}

void MessageStatusBar::showEvent(QShowEvent* event)
{
    QStatusBar::showEvent(event);
    // A message given while the bar was hidden hid no pane: showing the bar
    // showed them all. Given again, it hides the message pane under it.
    if (const QString message = currentMessage(); !message.isEmpty()) {
        const QSignalBlocker quiet(this);
        clearMessage();
        showMessage(message);
    }
}

void MessageStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    updateToolTip();
}

void MessageStatusBar::updateToolTip()
{
    const QString message = currentMessage();
    setToolTip(shownMessage() != message ? message : QString());
}
