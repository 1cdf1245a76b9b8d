#include "GrayedItemsMenuStyle.h"

#include <afx/ui/menus/SharedProxyStyle.h>

#include <QMenu>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// The application's own style in every other respect.
class GrayedItemsMenuStyle : public QProxyStyle {
public:
    explicit GrayedItemsMenuStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // A highlighted grayed item lies on the highlight bar as any other item, in
    // grayed text; the base style draws a grayed item as never highlighted.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || !item->state.testFlag(State_Selected) ||
            item->state.testFlag(State_Enabled)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem highlighted = *item;
        highlighted.state |= State_Enabled;
        highlighted.palette.setCurrentColorGroup(QPalette::Active);
        const QColor grayed = item->palette.color(QPalette::Disabled, QPalette::Text);
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::HighlightedText})
            highlighted.palette.setColor(role, grayed);
        QProxyStyle::drawControl(element, &highlighted, painter, widget);
    }
};

} // namespace

void AfxHighlightGrayedItems(QMenu* menu)
{
    menu->setStyle(AfxSharedProxyStyle<GrayedItemsMenuStyle>());
}
