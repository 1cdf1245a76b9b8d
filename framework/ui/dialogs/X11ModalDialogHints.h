#pragma once

class QWidget;

// Tells the window manager that the window, not yet mapped, is a modal dialog
// box that may be moved and closed but not minimized or maximized. Qt already
// gives it the dialog type, its owner (WM_TRANSIENT_FOR), the modal state and
// Motif hints without minimize and maximize, which window managers that follow
// those hints heed. Openbox does not: it lets no hint but the window's type take
// minimize away, so under Openbox the box is typed as one of the kinds it
// neither minimizes nor maximizes. Nothing happens off X11.
void AfxOfferOnlyModalDialogActions(QWidget* window);
