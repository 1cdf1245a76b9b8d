#include "windows/ViewWidget.h"

#include "windows/CView.h"

#include <QPainter>

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent)
{
    // The background is erased by paintEvent itself, in the colour the platform
    // gives text and list areas: the counterpart of the system window colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void ViewWidget::paintEvent(QPaintEvent*)
{
    {
        QPainter eraser(this);
        eraser.fillRect(rect(), palette().color(QPalette::Base));
    }
    if (auto* pView = dynamic_cast<CView*>(CWnd::FromWidget(this)))
        pView->PaintClientArea();
}

void ViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}
