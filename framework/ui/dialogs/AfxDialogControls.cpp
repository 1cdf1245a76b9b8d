/*
 * Goes through a template's items in order, turns each rectangle into pixels and passes it to the
 * maker that fits the item's class name and type bits. A maker returns a widget parented to the
 * dialog, which then owns it; a null result means an unsupported kind and ends the walk. Push
 * buttons are the one kind that reports back, through the callback handed down to them.
 */
#include "AfxDialogControls.h"

#include <afx/core/resources/AfxMenuTree.h>
#include <afx/core/resources/AfxStyles.h>
#include <afx/ui/dialogs/AfxDialogUnits.h>
#include <afx/ui/windows/AfxImages.h>

#include <QLabel>
#include <QPushButton>
#include <QString>

#include <cstring>

namespace {

// A missing text counts as empty. Ampersands stay in, since QPushButton turns them into mnemonics
// itself.
QString controlText(const AfxDialogItem& item)
{
    return QString::fromUtf8(item.lpszText ? item.lpszText : "");
}

// A static icon control names its icon as "#id".
QWidget* createIcon(QWidget* dialog, const AfxDialogItem& item, QRect rect)
{
    auto* label = new QLabel(dialog);
    const QString text = controlText(item);
    bool isNumber = false;
    // "#12" gives icon 12. Without the "#", or with something other than a number after it,
    // isNumber stays false and the label is still made, just without a picture.
    const UINT nIcon = text.startsWith(QLatin1Char('#')) ? text.mid(1).toUInt(&isNumber) : 0;
    if (isNumber)
        label->setPixmap(AfxLoadIcon(nIcon).pixmap(QSize(AfxDialogIconSize, AfxDialogIconSize)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(QRect(rect.topLeft(), QSize(AfxDialogIconSize, AfxDialogIconSize)));
    return label;
}

QWidget* createText(QWidget* dialog, const AfxDialogItem& item, QRect rect)
{
    // Without SS_NOPREFIX an ampersand marks a mnemonic, which a label without a
    // buddy cannot use; it shows the text as the user reads it.
    const CString text = item.lpszText ? item.lpszText : "";
    const CString shown = (item.dwStyle & SS_NOPREFIX) ? text : AfxStripMnemonic(text);
    auto* label = new QLabel(QString::fromStdString(shown.str()), dialog);
    // Otherwise QLabel guesses the format, and a text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const DWORD kind = item.dwStyle & SS_TYPEMASK;
    const Qt::Alignment across = kind == SS_CENTER  ? Qt::AlignHCenter
                                 : kind == SS_RIGHT ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    label->setGeometry(rect);
    return label;
}

QWidget* createPushButton(QWidget* dialog, const AfxDialogItem& item, QRect rect,
                          const std::function<void(int)>& onButton)
{
    auto* button = new QPushButton(controlText(item), dialog);
    button->setDefault((item.dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    // With this set, Enter presses the push button that has the focus; the default button takes it
    // when no such button is focused.
    button->setAutoDefault(true);
    // A button without WS_TABSTOP is skipped by the Tab key but still takes the focus on a click.
    button->setFocusPolicy((item.dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    button->setGeometry(rect);
    // The lambda outlives this call, so it holds copies of the id and the callback rather than
    // references to the parameters. The dialog as context object ends the connection when it is
    // destroyed.
    const int nID = item.nID;
    QObject::connect(button, &QPushButton::clicked, dialog, [onButton, nID] { onButton(nID); });
    return button;
}

QWidget* createControl(QWidget* dialog, const AfxDialogItem& item, QRect rect,
                       const std::function<void(int)>& onButton)
{
    // strcmp must not be given a null pointer. The comparisons below are case-sensitive, so
    // "Static" would not match.
    if (!item.lpszClass)
        return nullptr;
    if (std::strcmp(item.lpszClass, "STATIC") == 0) {
        // The type bits hold one number, not separate flags, so they are masked and compared
        // whole. In the Win32 numbering SS_ICON is 3, which contains the bits of both SS_CENTER
        // (1) and SS_RIGHT (2).
        const DWORD kind = item.dwStyle & SS_TYPEMASK;
        if (kind == SS_ICON)
            return createIcon(dialog, item, rect);
        if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT)
            return createText(dialog, item, rect);
        return nullptr;
    }
    if (std::strcmp(item.lpszClass, "BUTTON") == 0) {
        const DWORD kind = item.dwStyle & BS_TYPEMASK;
        if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)
            return createPushButton(dialog, item, rect, onButton);
    }
    return nullptr;
}

} // namespace

bool AfxCreateDialogControls(QWidget* dialog, const AfxDialogResource& resource, QSize baseUnits,
                             const std::function<void(int nID)>& onButton)
{
    for (const AfxDialogItem& item : resource.items) {
        const QRect rect = AfxDialogUnitsToPixels(item.x, item.y, item.cx, item.cy, baseUnits);
        QWidget* control = createControl(dialog, item, rect, onButton);
        if (!control)
            return false;
        // Hiding a control explicitly keeps it hidden when the dialog is shown; children not
        // hidden this way appear together with their parent.
        control->setVisible((item.dwStyle & WS_VISIBLE) != 0);
    }
    return true;
}
