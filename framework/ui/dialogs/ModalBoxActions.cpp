#include "ModalBoxActions.h"

#include <afx/ui/dialogs/X11ModalDialogHints.h>

#include <QChildEvent>
#include <QDialog>
#include <QEvent>

namespace {

// Lives as long as the box it was given; watches that box and the dialog
// boxes made over it.
class ModalBoxWatcher : public QObject {
public:
    explicit ModalBoxWatcher(QDialog* box) : QObject(box)
    {
        box->installEventFilter(this);
        for (QDialog* child : box->findChildren<QDialog*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* box = static_cast<QDialog*>(watched);
            // A dialog Qt hands to the platform's own is never shown itself.
            if (!box->testAttribute(Qt::WA_DontShowOnScreen))
                AfxOfferOnlyModalDialogActions(box);
        } else if (event->type() == QEvent::ChildPolished) {
            // A child is polished before it is first shown.
            if (auto* child = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
        }
        return false;
    }
};

} // namespace

void AfxOfferOnlyModalBoxActions(QDialog* box)
{
    new ModalBoxWatcher(box);
}
