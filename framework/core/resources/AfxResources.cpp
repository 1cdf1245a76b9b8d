/*
 * Looks resources up by id in the set that AfxGetResourceSet returns, and derives command texts
 * and version text from them. The finders share one template and return pointers into the tables,
 * which the caller does not own. String lookups copy the text out instead, and the prompt and
 * tooltip helpers build on them.
 */
#include "AfxResources.h"

#include <cstring>

namespace {

template <typename Resource> const Resource* findById(std::span<const Resource> table, UINT nID)
{
    // A linear search in table order: with duplicate ids the first entry wins, and an empty table
    // gives null.
    for (const Resource& resource : table) {
        if (resource.nID == nID)
            return &resource;
    }
    return nullptr;
}

} // namespace

BOOL AfxLoadString(UINT nID, CString& rString)
{
    const AfxStringResource* pString = findById(AfxGetResourceSet().strings, nID);
    // Leaves before the assignment, so a missing id keeps the caller's text.
    if (!pString)
        return FALSE;
    rString = pString->lpszText;
    return TRUE;
}

const AfxMenuResource* AfxFindMenu(UINT nID)
{
    return findById(AfxGetResourceSet().menus, nID);
}

const AfxAcceleratorResource* AfxFindAccelerators(UINT nID)
{
    return findById(AfxGetResourceSet().accelerators, nID);
}

const AfxToolBarResource* AfxFindToolBar(UINT nID)
{
    return findById(AfxGetResourceSet().toolbars, nID);
}

const AfxImageResource* AfxFindBitmap(UINT nID)
{
    return findById(AfxGetResourceSet().bitmaps, nID);
}

const AfxImageResource* AfxFindIcon(UINT nID)
{
    return findById(AfxGetResourceSet().icons, nID);
}

const AfxDialogResource* AfxFindDialog(UINT nID)
{
    return findById(AfxGetResourceSet().dialogs, nID);
}

CString AfxCommandPrompt(UINT nID)
{
    CString text;
    CString prompt;
    // A string without a newline is all prompt; a missing one leaves the prompt empty.
    if (AfxLoadString(nID, text))
        AfxExtractSubString(prompt, text, 0);
    return prompt;
}

CString AfxCommandTooltip(UINT nID)
{
    CString text;
    if (!AfxLoadString(nID, text))
        return CString();
    const int newline = text.Find('\n');
    // "Open a file\nOpen" gives "Open"; without a newline there is no tooltip, rather than the
    // prompt again.
    return newline < 0 ? CString() : text.Mid(newline + 1);
}

LPCTSTR AfxFindVersionString(const AfxVersionResource& version, LPCTSTR lpszKey)
{
    for (const AfxVersionString& entry : version.strings) {
        // The match is exact, including upper and lower case.
        if (std::strcmp(entry.lpszKey, lpszKey) == 0)
            return entry.lpszValue;
    }
    return nullptr;
}

CString AfxVersionLine(const AfxVersionResource& version)
{
    const LPCTSTR lpszName = AfxFindVersionString(version, "InternalName");
    const WORD* pVersion = version.productVersion;
    CString line;
    // Variable arguments carry no types, so each part is made unsigned to agree with %u.
    line.Format("%s %u.%u.%u.%u", lpszName ? lpszName : "", unsigned{pVersion[0]}, unsigned{pVersion[1]},
                unsigned{pVersion[2]}, unsigned{pVersion[3]});
    return line;
}
