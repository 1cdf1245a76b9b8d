#pragma once

// A menu resource as a tree: the menu bar's pop-ups, each with its items, as the
// frame builds its menus from them.

#include <afx/core/resources/AfxResources.h>
#include <afx/core/strings/CString.h>

#include <optional>
#include <span>
#include <vector>

struct AfxMenuNode {
    UINT nFlags = 0; // the item's flags without MF_END
    UINT nID = 0;
    CString strText;
    std::vector<AfxMenuNode> children; // the items of a pop-up, in order

    bool IsPopup() const { return (nFlags & MF_POPUP) != 0; }
    bool IsSeparator() const { return (nFlags & MF_SEPARATOR) != 0; }
    bool IsGrayed() const { return (nFlags & MF_GRAYED) != 0; }
    bool IsChecked() const { return (nFlags & MF_CHECKED) != 0; }
};

// The top level of the menu, or nothing when the items do not form a whole menu:
// a level left without its MF_END item, or items after the last one.
std::optional<std::vector<AfxMenuNode>> AfxParseMenu(std::span<const AfxMenuItem> items);

// An item's text splits at its tab into the label, with '&' before the mnemonic
// ("&&" stands for an ampersand), and the shortcut text shown beside it.
struct AfxMenuText {
    CString strLabel;
    CString strShortcut;
};

AfxMenuText AfxSplitMenuText(const CString& text);

// The label as the user reads it: mnemonic marks dropped, "&&" read as '&'.
CString AfxStripMnemonic(const CString& label);
