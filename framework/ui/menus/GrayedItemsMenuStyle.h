#pragma once

class QMenu;

// Lets the menu highlight its grayed items too, by the pointer and by the keys,
// so that a grayed item's prompt shows while it is highlighted, as any other
// item's does; choosing it still does nothing.
void AfxHighlightGrayedItems(QMenu* menu);
