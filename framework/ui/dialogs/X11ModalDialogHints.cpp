#include "X11ModalDialogHints.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

// The X11 headers come after Qt's: they define names such as Bool and Status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The name the running window manager gives itself (EWMH), empty without one.
QByteArray windowManagerName(Display* display)
{
    const Atom supportingCheck = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supportingCheck, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &remaining, &data) != Success)
        return {};
    Window check = None;
    if (data && count == 1 && format == 32)
        check = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    if (check == None)
        return {};
    data = nullptr;
    QByteArray name;
    if (XGetWindowProperty(display, check, nameAtom, 0, 64, False, utf8, &type, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 8)
        name = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    if (data)
        XFree(data);
    return name;
}

} // namespace

void AfxOfferOnlyModalDialogActions(QWidget* window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || windowManagerName(display) != "Openbox")
        return;
    // Openbox takes the first type it knows; toolbars and menus are the kinds it
    // offers neither minimize nor maximize for, and it still frames them with a
    // title and a close box, keeps them over their owner and gives them the focus.
    const Atom types[] = {XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLBAR", False),
                          XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False)};
    XChangeProperty(display, static_cast<Window>(window->winId()),
                    XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types), 2);
    XFlush(display);
}
