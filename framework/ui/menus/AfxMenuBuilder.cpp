/*
 * A parsed menu tree is walked depth first, and each node becomes a separator, a submenu or an
 * action obtained from the caller's factory. The same template fills menu bars and menus, calling
 * itself for the children of a pop-up. For a menu bar, the resource is found and parsed before the
 * first item is added.
 */
#include "AfxMenuBuilder.h"

#include <afx/ui/menus/GrayedItemsMenuStyle.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// A menu bar and a menu take items alike; only their top level differs.
template <typename MenuContainer>
void appendItems(MenuContainer* container, const std::vector<AfxMenuNode>& items,
                 const AfxCommandActionFactory& actionFor)
{
    for (const AfxMenuNode& item : items) {
        if (item.IsSeparator()) {
            container->addSeparator();
        } else if (item.IsPopup()) {
            QMenu* popup = container->addMenu(AfxMenuTextToQt(item.strText));
            AfxHighlightGrayedItems(popup);
            appendItems(popup, item.children, actionFor);
        } else if (QAction* action = actionFor(item.nID)) {
            // The action may be shared, so this replaces whatever text it had; if two items yield
            // one action, the later text stays.
            action->setText(AfxMenuTextToQt(item.strText));
            // Only grayed and checked marks are applied: an item without them leaves the action's
            // present state alone.
            if (item.IsGrayed())
                action->setEnabled(false);
            if (item.IsChecked()) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            container->addAction(action);
        }
    }
}

} // namespace

QString AfxMenuTextToQt(const CString& text)
{
    const AfxMenuText parts = AfxSplitMenuText(text);
    QString qtText = QString::fromStdString(parts.strLabel.str());
    // Qt shows what follows a tab in the shortcut column, so "Undo" with "Ctrl+Z" is joined as
    // "Undo\tCtrl+Z".
    if (!parts.strShortcut.IsEmpty())
        qtText += QLatin1Char('\t') + QString::fromStdString(parts.strShortcut.str());
    return qtText;
}

void AfxAppendMenuItems(QMenu* menu, const std::vector<AfxMenuNode>& items,
                        const AfxCommandActionFactory& actionFor)
{
    appendItems(menu, items, actionFor);
}

bool AfxBuildMenuBar(QMenuBar* menuBar, UINT nID, const AfxCommandActionFactory& actionFor)
{
    const AfxMenuResource* pMenu = AfxFindMenu(nID);
    if (!pMenu)
        return false;
    const auto topLevel = AfxParseMenu(pMenu->items);
    if (!topLevel)
        return false;
    appendItems(menuBar, *topLevel, actionFor);
    return true;
}
