#include "LockKeys.h"

#include <afx/core/resources/AfxRes.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <optional>

namespace {

// The state of one of the X server's keyboard indicators ("Caps Lock", "Num
// Lock", "Scroll Lock"), or nothing when the application does not run on X11:
// on Wayland or with no display the program cannot tell, and asks nothing.
std::optional<bool> readX11Indicator(const char* indicatorName);

// Scroll Lock has no modifier in the X server's default keymap, so its indicator
// never lights there. Until the server shows it on at least once, the state is
// followed from the presses of the key that reach the application.
class ScrollLockFollower : public QObject {
public:
    ScrollLockFollower() : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool isOn()
    {
        const std::optional<bool> server = readX11Indicator("Scroll Lock");
        if (!server)
            return false;
        if (*server)
            m_serverKeepsState = true;
        return m_serverKeepsState ? *server : m_pressedOn;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key event reaches its window once, then each widget it is passed to;
        // counting at the window counts every press exactly once.
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
            const auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (keyEvent->key() == Qt::Key_ScrollLock && !keyEvent->isAutoRepeat())
                m_pressedOn = !m_pressedOn;
        }
        return false;
    }

private:
    bool m_pressedOn = false;
    bool m_serverKeepsState = false;
};

} // namespace

BOOL AfxLockKeyIsOn(UINT nIndicatorID)
{
    switch (nIndicatorID) {
    case ID_INDICATOR_CAPS:
        return readX11Indicator("Caps Lock").value_or(false);
    case ID_INDICATOR_NUM:
        return readX11Indicator("Num Lock").value_or(false);
    case ID_INDICATOR_SCRL: {
        if (!QCoreApplication::instance())
            return FALSE;
        static QPointer<ScrollLockFollower> follower;
        if (!follower)
            follower = new ScrollLockFollower;
        return follower->isOn();
    }
    default:
        return FALSE;
    }
}

// The X11 headers come after all of Qt's and all code that uses Qt: they
// define names such as Bool, Status and KeyPress.
#include <X11/XKBlib.h>

namespace {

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

} // namespace
