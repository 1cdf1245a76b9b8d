#include "ToolBarDock.h"

#include <afx/ui/bars/ToolBarLayout.h>
#include <afx/ui/bars/ToolBarTitleBar.h>
#include <afx/ui/menus/SharedProxyStyle.h>

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace {

// The border of a floating bar, by which it is resized: as wide as the band
// along its edges where Qt's handler of a floating dock widget takes a press
// as the start of a resize.
constexpr int floatingBorder = 4;
constexpr int separatorThickness = 8;

// The application's style, but for the border of a floating bar.
class ToolBarDockStyle : public QProxyStyle {
public:
    explicit ToolBarDockStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_DockWidgetFrameWidth)
            return floatingBorder;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The gap between two groups of buttons, a line across the direction of the buttons.
class ToolBarSeparator : public QWidget {
public:
    explicit ToolBarSeparator(QWidget* parent) : QWidget(parent) {}
    void setAcross(bool across)
    {
        m_across = across;
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        return m_across ? QSize(22, separatorThickness) : QSize(separatorThickness, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        if (!m_across)
            option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
    }

private:
    bool m_across = false;
};

// A button that shows its tooltip and its status-bar prompt only when the bar's
// styles ask for them.
class ToolBarButton : public QToolButton {
public:
    ToolBarButton(QWidget* parent, const ToolBarDock::Styles& styles) : QToolButton(parent), m_styles(styles)
    {
        setAutoRaise(styles.flat);
        setFocusPolicy(Qt::NoFocus);
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setIconSize(QSize(16, 15));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && !m_styles.tooltips)
            return true;
        if (event->type() == QEvent::StatusTip && !m_styles.flyby)
            return true;
        return QToolButton::event(event);
    }

private:
    ToolBarDock::Styles m_styles;
};

} // namespace

ToolBarDock::ToolBarDock(QWidget* parent, const Styles& styles)
    : QDockWidget(parent), m_styles(styles), m_buttons(new QWidget(this)),
      m_layout(new ToolBarLayout(m_buttons))
{
    setObjectName("ToolBarDock");
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::NoDockWidgetArea);
    setStyle(AfxSharedProxyStyle<ToolBarDockStyle>());
    m_titleBar = new ToolBarTitleBar(this, styles.gripper);
    setTitleBarWidget(m_titleBar);
    setWidget(m_buttons);
    connect(this, &QDockWidget::dockLocationChanged, this, [this] { followPlace(); });
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        followPlace();
        // A bar torn off an edge keeps the edge's length; it floats at the size of
        // its buttons instead, once Qt has finished placing it. Held by its grip
        // right to left, it keeps its right end under the pointer.
        if (floating)
            QTimer::singleShot(0, this, [this] {
                if (!isFloating())
                    return;
                const int right = x() + width();
                resize(sizeHint());
                if (m_heldByGripRightToLeft)
                    move(right - width(), y());
            });
    });
    followPlace();
}

void ToolBarDock::addButton(QAction* action)
{
    auto* button = new ToolBarButton(m_buttons, m_styles);
    button->setDefaultAction(action);
    m_layout->addWidget(button);
}

void ToolBarDock::addSeparator()
{
    m_layout->addSeparator(new ToolBarSeparator(m_buttons));
    followPlace();
}

void ToolBarDock::setDockingAreas(Qt::DockWidgetAreas areas)
{
    setAllowedAreas(areas);
    const bool dockable = areas != Qt::NoDockWidgetArea;
    setFeatures(dockable ? QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                         : QDockWidget::NoDockWidgetFeatures);
    followPlace();
}

// The buttons follow the bar's place: a row along the top or bottom edge with
// the grip at its leading end (the right, right to left), a column along the
// left or right edge with the grip on top, wrapped rows under the grip while
// floating. Docked, the bar is held to one row or column, since a dock area
// would otherwise let it grow.
void ToolBarDock::followPlace()
{
    auto* mainWindow = qobject_cast<QMainWindow*>(parentWidget());
    const Qt::DockWidgetArea area = mainWindow ? mainWindow->dockWidgetArea(this) : Qt::TopDockWidgetArea;
    const bool across = !isFloating() && (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea);
    ToolBarLayout::Mode mode = ToolBarLayout::Mode::Row;
    if (isFloating())
        mode = ToolBarLayout::Mode::Wrap;
    else if (across)
        mode = ToolBarLayout::Mode::Column;
    m_layout->setMode(mode);
    m_titleBar->followPlace();
    m_titleBar->updateGeometry();
    m_titleBar->update();
    for (QObject* child : m_buttons->children()) {
        if (auto* separator = dynamic_cast<ToolBarSeparator*>(child))
            separator->setAcross(across);
    }
    setFeatures(mode == ToolBarLayout::Mode::Row ? features() | QDockWidget::DockWidgetVerticalTitleBar
                                                 : features() & ~QDockWidget::DockWidgetVerticalTitleBar);
    m_buttons->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_layout->activate();
    const QSize hint = m_layout->sizeHint();
    if (mode == ToolBarLayout::Mode::Row)
        m_buttons->setMaximumHeight(hint.height());
    else if (mode == ToolBarLayout::Mode::Column)
        m_buttons->setMaximumWidth(hint.width());
    placeGrip();
}

// The main window sizes its preview of a floating bar dragged over an edge, and
// the room it opens there, from the bar's hints when the pointer reaches the
// edge: while the caption is held they are the docked bar's thickness, and the
// floating bar itself keeps its size.
bool ToolBarDock::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onGrip =
            mouse->button() == Qt::LeftButton && m_titleBar->geometry().contains(mouse->position().toPoint());
        m_heldByCaption = isFloating() && onGrip;
        m_heldByGripAtRight = hasGripAtRight() && onGrip;
        m_heldByGripRightToLeft = !isFloating() && layoutDirection() == Qt::RightToLeft && onGrip;
        m_gripHeldFromRight = width() - 1 - mouse->position().toPoint().x();
        m_gripHeldAsSent = m_heldByGripAtRight ? m_gripHeldFromRight : mouse->position().toPoint().x();
        if (m_heldByGripAtRight)
            return sendMirrored(mouse);
        break;
    }
    case QEvent::MouseMove: {
        if (m_heldByCaption && isFloating())
            setDockingPreview(true);
        if (!m_heldByGripRightToLeft)
            break;
        const bool handled =
            m_heldByGripAtRight ? sendMirrored(static_cast<QMouseEvent*>(event)) : QDockWidget::event(event);
        holdRightEndUnderPointer();
        return handled;
    }
    case QEvent::MouseButtonRelease: {
        m_heldByGripRightToLeft = false;
        const bool handled = std::exchange(m_heldByGripAtRight, false)
                                 ? sendMirrored(static_cast<QMouseEvent*>(event))
                                 : QDockWidget::event(event);
        if (std::exchange(m_heldByCaption, false))
            setDockingPreview(false);
        return handled;
    }
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::LayoutDirectionChange:
    case QEvent::Show: {
        const bool handled = QDockWidget::event(event);
        placeGrip();
        return handled;
    }
    default:
        break;
    }
    return QDockWidget::event(event);
}

bool ToolBarDock::hasGripAtRight() const
{
    return !isFloating() && layoutDirection() == Qt::RightToLeft &&
           features().testFlag(QDockWidget::DockWidgetVerticalTitleBar);
}

// The dock widget lays a title bar down the side out at the left in either
// direction; right to left, the grip and the buttons change places.
void ToolBarDock::placeGrip()
{
    if (!hasGripAtRight() || m_titleBar->x() > m_buttons->x())
        return;
    const QRect grip = m_titleBar->geometry();
    const QRect buttons = m_buttons->geometry();
    m_titleBar->setGeometry(QStyle::visualRect(Qt::RightToLeft, rect(), grip));
    m_buttons->setGeometry(QStyle::visualRect(Qt::RightToLeft, rect(), buttons));
}

bool ToolBarDock::sendMirrored(QMouseEvent* event)
{
    const QPointF shift(width() - 1 - 2 * event->position().x(), 0);
    QMouseEvent mirrored(event->type(), event->position() + shift, event->scenePosition() + shift,
                         event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                         event->pointingDevice());
    mirrored.setTimestamp(event->timestamp());
    const bool handled = QDockWidget::event(&mirrored);
    event->setAccepted(mirrored.isAccepted());
    return handled;
}

// The dock widget drags a floating bar by the point where it was told the
// grip was pressed, as far from the bar's left end as that point was from the
// docked bar's; the bar is moved so that its right end is as far from the
// pointer as the docked bar's was instead.
void ToolBarDock::holdRightEndUnderPointer()
{
    if (isFloating())
        move(x() + m_gripHeldAsSent - (width() - 1 - m_gripHeldFromRight), y());
}

void ToolBarDock::setDockingPreview(bool preview)
{
    m_layout->setDockingPreview(preview ? std::optional<int>(m_titleBar->sizeHint().height()) : std::nullopt);
    m_buttons->updateGeometry();
}

// A floating bar's border, edged in its caption's colour; a docked bar has none.
void ToolBarDock::paintEvent(QPaintEvent* event)
{
    QDockWidget::paintEvent(event);
    if (!isFloating())
        return;
    QPainter painter(this);
    painter.setPen(m_titleBar->captionColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Qt's own handler of a floating bar's edges resizes it while the user holds
// the button; the bar then fits the other side to its rows. The window system's
// later reports of sizes already taken, and the bar's own fitting, ask for no fit.
void ToolBarDock::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    const bool byTheUser =
        !event->spontaneous() && !m_fitting && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    if (!isFloating() || !byTheUser)
        return;
    if (event->size().width() != event->oldSize().width())
        m_fitTo = FitTo::Width;
    else if (event->size().height() != event->oldSize().height() && m_fitTo == FitTo::Nothing)
        m_fitTo = FitTo::Height;
    // The fit waits until the buttons are laid out for the new size.
    if (m_fitTo != FitTo::Nothing)
        QMetaObject::invokeMethod(
            this, [this] { fitFloatingSize(); }, Qt::QueuedConnection);
}

void ToolBarDock::fitFloatingSize()
{
    const FitTo fitTo = std::exchange(m_fitTo, FitTo::Nothing);
    if (!isFloating() || fitTo == FitTo::Nothing || m_layout->mode() != ToolBarLayout::Mode::Wrap)
        return;
    // The grip and the edges around the buttons.
    const QSize around = size() - m_buttons->size();
    int width = this->width();
    if (fitTo == FitTo::Height)
        width = narrowestWidthFor(height() - around.height()) + around.width();
    const QSize fitted(width, m_layout->heightForWidth(width - around.width()) + around.height());
    if (fitted == size())
        return;
    m_fitting = true;
    resize(fitted);
    m_fitting = false;
}

int ToolBarDock::narrowestWidthFor(int buttonsHeight) const
{
    const int oneRow = m_layout->sizeHint().width();
    for (int width = m_layout->minimumSize().width(); width < oneRow; ++width) {
        if (m_layout->heightForWidth(width) <= buttonsHeight)
            return width;
    }
    return oneRow;
}
