/*
 * Finds a command's handler by walking the message maps from the object's own class towards its
 * bases, then calls it through the member pointer that the entry's signature selects.
 */
#include "CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map holds only the end marker and has no base getter, which is what ends the walk
    // in OnCmdMsg.
    static const AFX_MSGMAP_ENTRY messageEntries[] = {{0, 0, 0, 0, AfxSig_end, {nullptr}}};
    static const AFX_MSGMAP messageMap = {nullptr, &messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, WM_COMMAND, nCode, nID);
        if (!pEntry)
            continue;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = pEntry;
            return TRUE;
        }
        // The first match settles the command: if a range handler declines with FALSE, the base
        // maps are not asked.
        return DispatchCmdMsg(*pEntry, nID, pExtra);
    }
    return FALSE;
}

BOOL CCmdTarget::DispatchCmdMsg(const AFX_MSGMAP_ENTRY& entry, UINT nID, void* pExtra)
{
    switch (entry.nSig) {
    case AfxSig_vv:
        (this->*entry.pfn.pfn_vv)();
        return TRUE;
    case AfxSig_vw:
        (this->*entry.pfn.pfn_vw)(nID);
        return TRUE;
    case AfxSig_bw:
        return (this->*entry.pfn.pfn_bw)(nID);
    case AfxSig_cmdui:
        (this->*entry.pfn.pfn_cmdui)(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    // Signatures of other messages, such as AfxSig_is, are not called from here and count as not
    // handled.
    default:
        return FALSE;
    }
}
