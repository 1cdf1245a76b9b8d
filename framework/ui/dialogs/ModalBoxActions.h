#pragma once

class QDialog;

// Offers the window manager only what a modal box has, move and close, for box
// and for every dialog box opened over it in turn (Qt's own boxes inside a file
// or print dialog), each as it is about to be shown. Nothing happens off X11.
void AfxOfferOnlyModalBoxActions(QDialog* box);
