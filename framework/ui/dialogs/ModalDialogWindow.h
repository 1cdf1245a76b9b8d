#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

// The window of a modal dialog box. Its Enter, Escape and close box become the
// commands IDOK and IDCANCEL for the dialog object's message map; it offers the
// window manager only what a modal box has (move and close, no minimize or
// maximize); and it can open centred over its owner's outer frame.
class ModalDialogWindow : public QDialog {
public:
    ModalDialogWindow(QWidget* owner, std::function<void(int)> onCommand);

    void accept() override;
    void reject() override;

    // Opens the box with its outer frame centred over the owner's. The box's
    // own frame is known only once the window manager has framed it, so the
    // box opens where the owner's frame would centre it and moves by the
    // difference, if any, as soon as its frame is known.
    void centreOverOwner();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void moveToCentre(const QMargins& frame);
    void fitCentre();

    std::function<void(int)> m_onCommand;
    QPointer<QWidget> m_owner;
    bool m_centring = false;
};
