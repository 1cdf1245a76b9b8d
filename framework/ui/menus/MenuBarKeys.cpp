#include "MenuBarKeys.h"

#include <afx/ui/menus/SharedProxyStyle.h>

#include <QAction>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOption>

namespace {

// The application's own style in every other respect.
class KeyboardMenuBarStyle : public QProxyStyle {
public:
    explicit KeyboardMenuBarStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

    // In keyboard mode the bar has the focus and its current menu is selected
    // but not open, which many styles draw as nothing at all; it is drawn as the
    // style draws the title of an open menu.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || !item || !widget || !widget->hasFocus() ||
            !item->state.testFlag(State_Selected) || item->state.testFlag(State_Sunken)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem highlighted = *item;
        highlighted.state |= State_Sunken;
        QProxyStyle::drawControl(element, &highlighted, painter, widget);
    }
};

QAction* firstMenuOf(const QMenuBar* menuBar)
{
    for (QAction* action : menuBar->actions()) {
        if (action->menu() && action->isVisible() && action->isEnabled())
            return action;
    }
    return nullptr;
}

} // namespace

void AfxEnableMenuBarKeys(QMenuBar* menuBar)
{
    menuBar->setStyle(AfxSharedProxyStyle<KeyboardMenuBarStyle>());
    auto* openFirstMenu = new QShortcut(QKeySequence(Qt::Key_F10), menuBar);
    QObject::connect(openFirstMenu, &QShortcut::activated, menuBar, [menuBar] {
        if (QAction* first = firstMenuOf(menuBar))
            menuBar->setActiveAction(first);
    });
}
