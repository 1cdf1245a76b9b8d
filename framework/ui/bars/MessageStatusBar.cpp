#include "MessageStatusBar.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// The room QStatusBar leaves between the bar's left edge and its message.
constexpr int messageIndent = 6;

} // namespace

MessageStatusBar::MessageStatusBar(QWidget* parent) : QStatusBar(parent)
{
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
        // A prompt that goes (a menu closed, the pointer off a button) clears
        // the message: the frame's comes back.
        if (message.isEmpty() && !standingText().isEmpty()) {
            showMessage(standingText());
            return;
        }
        updateToolTip();
    });
}

void MessageStatusBar::showStandingMessage(const QString& name, const QString& said)
{
    const bool bUnderPrompt = promptShows();
    m_standingName = said.isEmpty() ? QString() : name;
    m_standingSaid = said;
    if (bUnderPrompt)
        return;
    if (said.isEmpty())
        clearMessage();
    else
        showMessage(standingText());
}

void MessageStatusBar::takeBackStandingMessage(const QString& name, const QString& said)
{
    const QString taken = name.isEmpty() || said.isEmpty() ? said : name + ' ' + said;
    if (!m_standingSaid.isEmpty() && standingText() == taken)
        showStandingMessage(QString(), QString());
}

bool MessageStatusBar::promptShows() const
{
    const QString message = currentMessage();
    return !message.isEmpty() && message != standingText();
}

QString MessageStatusBar::standingText() const
{
    return m_standingName.isEmpty() ? m_standingSaid : m_standingName + ' ' + m_standingSaid;
}

QString MessageStatusBar::elidedAboutName(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString said = ' ' + m_standingSaid;
    const QString name =
        metrics.elidedText(m_standingName, Qt::ElideMiddle, width - metrics.horizontalAdvance(said));
    if (!name.isEmpty() && name != QString(QChar(0x2026)))
        return name + said;
    const QString ellipsis(QChar(0x2026));
    return ellipsis + metrics.elidedText(said, Qt::ElideRight, width - metrics.horizontalAdvance(ellipsis));
}

QRect MessageStatusBar::messageRect() const
{
    // While a message shows, the bar hides every pane but the permanent ones,
    // the indicators, which stand at its trailing end: the right, or the left
    // right to left. Measured as if left to right, then mirrored.
    int right = width() - 12;
    for (const QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child->isWindow())
            continue;
        const QRect pane = QStyle::visualRect(layoutDirection(), rect(), child->geometry());
        right = std::min(right, pane.x() - 2);
    }
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(messageIndent, 0, std::max(0, right - messageIndent), height()));
}

QString MessageStatusBar::shownMessage() const
{
    QString message = currentMessage();
    if (message.isEmpty())
        return QString();
    const int width = messageRect().width();
    if (fontMetrics().horizontalAdvance(message) <= width)
        return message;
    if (!m_standingName.isEmpty() && message == standingText())
        return elidedAboutName(width);
    return fontMetrics().elidedText(message, Qt::ElideMiddle, width);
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
