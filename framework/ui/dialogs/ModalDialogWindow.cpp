#include "ModalDialogWindow.h"

#include <afx/core/app/CAppCore.h>
#include <afx/ui/dialogs/X11ModalDialogHints.h>
#include <afx/ui/windows/AfxFrameEvents.h>

#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

ModalDialogWindow::ModalDialogWindow(QWidget* owner, std::function<void(int)> onCommand)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_onCommand(std::move(onCommand)), m_owner(owner)
{
}

void ModalDialogWindow::accept()
{
    m_onCommand(IDOK);
}

void ModalDialogWindow::reject()
{
    m_onCommand(IDCANCEL);
}

void ModalDialogWindow::centreOverOwner()
{
    if (!m_owner || !m_owner->windowHandle())
        return;
    m_centring = true;
    // Until the box is framed, its frame is taken to be the owner's.
    moveToCentre(m_owner->windowHandle()->frameMargins());
}

void ModalDialogWindow::moveToCentre(const QMargins& frame)
{
    const QRect ownerFrame = m_owner->frameGeometry();
    const QSize outer = size().grownBy(frame);
    QRect target(QPoint(ownerFrame.x() + (ownerFrame.width() - outer.width()) / 2,
                        ownerFrame.y() + (ownerFrame.height() - outer.height()) / 2),
                 outer);
    // A box centred over an owner partly off the screen stays on it, title bar first.
    if (const QScreen* screen = m_owner->screen()) {
        const QRect available = screen->availableGeometry();
        target.moveRight(std::min(target.right(), available.right()));
        target.moveBottom(std::min(target.bottom(), available.bottom()));
        target.moveLeft(std::max(target.left(), available.left()));
        target.moveTop(std::max(target.top(), available.top()));
    }
    // Before it is framed a window's position is its client area's; after, its frame's.
    if (isVisible() && windowHandle() && !windowHandle()->frameMargins().isNull())
        move(target.topLeft());
    else
        move(target.topLeft() + QPoint(frame.left(), frame.top()));
}

void ModalDialogWindow::fitCentre()
{
    if (!m_centring || !m_owner || !isVisible() || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    m_centring = false;
    moveToCentre(frame);
}

void ModalDialogWindow::showEvent(QShowEvent* event)
{
    // The window exists and is not mapped yet: the window manager reads its
    // type when it maps it.
    AfxOfferOnlyModalDialogActions(this);
    QDialog::showEvent(event);
}

bool ModalDialogWindow::event(QEvent* event)
{
    const bool result = QDialog::event(event);
    if (AfxMayHaveFramedWindow(event->type()))
        fitCentre();
    return result;
}
