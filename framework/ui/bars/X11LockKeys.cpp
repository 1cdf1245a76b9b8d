#include "bars/X11LockKeys.h"

#include <QGuiApplication>

// The X11 headers come after Qt's: they define names such as Bool and Status.
#include <X11/XKBlib.h>

std::optional<bool> readX11Indicator(const char* indicatorName)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    const Atom indicator = XInternAtom(display, indicatorName, False);
    Bool state = False;
    if (!XkbGetNamedIndicator(display, indicator, nullptr, &state, nullptr, nullptr))
        return false;
    return state != False;
}
