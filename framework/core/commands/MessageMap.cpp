/*
 * Searches one map in table order, so the earlier of two matching entries wins; the table must
 * close with AfxSig_end.
 */
#include "MessageMap.h"

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMessage, int nCode,
                                            UINT nID)
{
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMessage && lpEntry->nCode == nCode && lpEntry->nID <= nID &&
            nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}
