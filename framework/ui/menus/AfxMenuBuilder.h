#pragma once

// Qt menus built from a menu resource. The caller supplies the action of each
// command, so that menu items, toolbar buttons and shortcuts of one command
// share one action and one enabled state.

#include <afx/core/resources/AfxMenuTree.h>

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// Makes or returns the action of a command; a null action leaves the item out.
using AfxCommandActionFactory = std::function<QAction*(UINT nID)>;

// An item's text in Qt's form: the mnemonic marks are the same, and the text
// after the tab is what the menu shows in its shortcut column.
QString AfxMenuTextToQt(const CString& text);

// Appends the items to the menu; a pop-up becomes a submenu owned by the menu.
// Items grayed in the resource start disabled, checked ones checked.
void AfxAppendMenuItems(QMenu* menu, const std::vector<AfxMenuNode>& items,
                        const AfxCommandActionFactory& actionFor);

// Fills the menu bar with the pop-ups of menu resource nID; false, and the bar
// untouched, when the resource is missing or malformed.
bool AfxBuildMenuBar(QMenuBar* menuBar, UINT nID, const AfxCommandActionFactory& actionFor);
