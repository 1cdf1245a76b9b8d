#include "ViewWidget.h"

#include <afx/ui/windows/CView.h>

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <new>

namespace {

// A view shows a picture of its document, which screen readers announce as an
// image with the view's name and description; a plain widget's role is
// "filler", which they pass over.
QAccessibleInterface* viewAsImage(const QString& className, QObject* object)
{
    if (className != QLatin1String(ViewWidget::staticMetaObject.className()) || !object ||
        !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(viewAsImage);
        return true;
    }();
    (void)factoryInstalled;
    // The background is erased by paintEvent itself, in white: the system
    // window colour of the platform the framework's programs come from, where
    // it is white whatever the desktop's theme. A drawing made for white paper
    // reads the same on a dark desktop, in an image and on a printed page.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    // A tooltip that shows follows the pointer from column to column.
    setMouseTracking(true);
}

bool ViewWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    showToolTipAt(help->pos(), help->globalPos());
    return true;
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (QToolTip::isVisible())
        showToolTipAt(event->position().toPoint(), event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void ViewWidget::showToolTipAt(const QPoint& position, const QPoint& globalPosition)
{
    TOOLINFO info;
    const auto* pView = dynamic_cast<CView*>(CWnd::FromWidget(this));
    if (!pView || pView->OnToolHitTest(CPoint(position.x(), position.y()), &info) < 0 ||
        info.strText.IsEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QRect area(QPoint(info.rect.left, info.rect.top),
                     QPoint(info.rect.right - 1, info.rect.bottom - 1));
    QToolTip::showText(globalPosition, QString::fromUtf8(info.strText.GetString()), this, area);
}

void ViewWidget::paintEvent(QPaintEvent*)
{
    {
        QPainter eraser(this);
        eraser.fillRect(rect(), Qt::white);
    }
    // A paint that cannot get its memory shows what it drew so far; the next
    // paint tries again, and the program goes on. No exception may leave an
    // event handler.
    try {
        if (auto* pView = dynamic_cast<CView*>(CWnd::FromWidget(this)))
            pView->PaintClientArea();
    } catch (const std::bad_alloc&) {
    }
}

void ViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The view hears of its new size before the toolkit makes the new
    // backing store and erases it, so work the paint needs can start now.
    // The paint that follows does the work itself when this could not get
    // its memory.
    try {
        if (CWnd* pView = CWnd::FromWidget(this)) {
            const auto side = [](int length) { return static_cast<LPARAM>(std::clamp(length, 0, 0xFFFF)); };
            pView->SendMessage(WM_SIZE, SIZE_RESTORED, side(width()) | (side(height()) << 16));
        }
    } catch (const std::bad_alloc&) {
    }
    update();
}
