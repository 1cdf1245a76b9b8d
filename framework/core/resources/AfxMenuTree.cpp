/*
 * Turns the flat item list of a menu into nested nodes and takes item texts apart. Parsing
 * descends one call per pop-up, and all the calls share one position, so each level resumes where
 * its child stopped. The text helpers work on single strings and need no parsed tree.
 */
#include "AfxMenuTree.h"

namespace {

// Reads one level, up to and including its MF_END item, starting at position;
// leaves position after that item. False when the items run out first.
bool parseLevel(std::span<const AfxMenuItem> items, size_t& position, std::vector<AfxMenuNode>& level)
{
    while (position < items.size()) {
        const AfxMenuItem& item = items[position++];
        AfxMenuNode node;
        node.nFlags = item.nFlags & ~MF_END;
        node.nID = item.nID;
        node.strText = item.lpszText;
        if (node.IsPopup() && !parseLevel(items, position, node.children))
            return false;
        level.push_back(std::move(node));
        // Tested on the raw item, as the node has lost the flag, and only after the children are
        // read: a last pop-up ends its own level, not theirs.
        if (item.nFlags & MF_END)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::vector<AfxMenuNode>> AfxParseMenu(std::span<const AfxMenuItem> items)
{
    std::vector<AfxMenuNode> topLevel;
    size_t position = 0;
    // An empty list fails too, as it has no MF_END item.
    if (!parseLevel(items, position, topLevel) || position != items.size())
        return std::nullopt;
    return topLevel;
}

AfxMenuText AfxSplitMenuText(const CString& text)
{
    const int tab = text.Find('\t');
    if (tab < 0)
        return {text, CString()};
    // "&Open\tCtrl+O" gives "&Open" and "Ctrl+O".
    return {text.Left(tab), text.Mid(tab + 1)};
}

CString AfxStripMnemonic(const CString& label)
{
    std::string plain;
    const std::string& text = label.str();
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps what follows, so "Save && E&xit" becomes "Save & Exit"; a lone
        // mark at the end is dropped.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        plain += text[i];
    }
    return CString(std::move(plain));
}
