#pragma once

#include <QEvent>

// A window manager frames a top-level window some time after it is shown: these
// are the events after which the window's frame margins may have become known.
inline bool AfxMayHaveFramedWindow(QEvent::Type type)
{
    switch (type) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        return true;
    default:
        return false;
    }
}
