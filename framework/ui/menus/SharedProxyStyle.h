#pragma once

#include <QApplication>
#include <QPointer>
#include <QStyle>

// The one Style, a proxy over the application's own style, made when first
// asked for. The application owns it, so it outlives the widgets that use it.
template <class Style> QStyle* AfxSharedProxyStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new Style(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}
