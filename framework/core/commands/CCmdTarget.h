#pragma once

#include <afx/core/commands/MessageMap.h>
#include <afx/core/objects/CObject.h>

// What a command query learns: who would handle the command, and with what.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

// An object that takes commands through its message map and its bases' maps.
// Windows, documents and the application override OnCmdMsg to pass a command
// on along the route (view, document, frame, application).
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // With pHandlerInfo set, only reports whether a handler exists and fills it in.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Calls the handler of an entry found for nID, through its recorded signature.
    BOOL DispatchCmdMsg(const AFX_MSGMAP_ENTRY& entry, UINT nID, void* pExtra);
};
