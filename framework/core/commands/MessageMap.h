/*
 * Defines the tables that lead from a message, code and id to a member function, and the macros
 * that write them. A class declares its map with DECLARE_MESSAGE_MAP and fills it between
 * BEGIN_MESSAGE_MAP and END_MESSAGE_MAP with ON_ entries. CCmdTarget::OnCmdMsg then searches the
 * class's entries with AfxFindMessageEntry and follows pfnGetBaseMap to the next map. The nSig of
 * an entry and the union member set in pfn must agree, because the call goes through whichever
 * member nSig names.
 */
#pragma once

// Message maps: a static table of entries per class, chained to the base's table.
// A handler is stored as a member-function pointer of CCmdTarget, in the member of
// a union that the signature recorded beside it names.

#include <afx/core/objects/AfxTypes.h>

class CCmdTarget;
class CCmdUI;

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_COMMAND = 0x0111;

// Notification codes of a WM_COMMAND entry.
inline constexpr int CN_COMMAND = 0;
// Shares WM_COMMAND and the id with the command itself, so only the code keeps an item's update
// handler apart from its command handler.
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// Each value but AfxSig_end pairs with the union member of the same suffix. A new signature for
// commands needs a member there and a case in CCmdTarget::DispatchCmdMsg, which otherwise reports
// the command as not handled.
enum AfxSig : UINT {
    AfxSig_end = 0,
    AfxSig_vv,    // void ()
    AfxSig_vw,    // void (UINT nID), for command ranges
    AfxSig_bw,    // BOOL (UINT nID), a range handler that may decline the command
    AfxSig_cmdui, // void (CCmdUI*)
    AfxSig_is,    // int (LPCREATESTRUCT)
    AfxSig_vwii,  // void (UINT, int, int), a message with a kind and two numbers
};

// Only pointers to it are used here, so the declaration is enough.
struct CREATESTRUCT;
using LPCREATESTRUCT = CREATESTRUCT*;

using AFX_PMSG = void (CCmdTarget::*)();

// The handler of an entry; nSig of the entry says which member is set.
union AFX_PMSG_ANY {
    AFX_PMSG pfn_vv;
    void (CCmdTarget::*pfn_vw)(UINT);
    BOOL (CCmdTarget::*pfn_bw)(UINT);
    void (CCmdTarget::*pfn_cmdui)(CCmdUI*);
    int (CCmdTarget::*pfn_is)(LPCREATESTRUCT);
    void (CCmdTarget::*pfn_vwii)(UINT, int, int);
};

// One row of a map. It matches when message and code are equal and the id lies from nID to
// nLastID, both ends included; a row for a single id has the same value in both.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    int nCode;
    UINT nID;
    UINT nLastID;
    // AfxSig_end here marks the end of the table, whatever the other fields hold.
    UINT nSig;
    AFX_PMSG_ANY pfn;
};

struct AFX_MSGMAP {
    // A function rather than a pointer to the base's map, so each map is built when first asked
    // for and does not depend on the order of initialisation across files. Null only at the root,
    // where the walk stops.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The entry of one map (not its bases) for that message, code and id, or null.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMessage, int nCode,
                                            UINT nID);

// Leaves the access at protected, so members declared after it need their own access label. The
// override requires a class derived from CCmdTarget.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens the body of GetThisMessageMap and its entry array, which END_MESSAGE_MAP must close. The
// virtual getter starts a search at the object's own class, while the static one lets a derived
// map name its base's. ThisClass is what the ON_ macros refer to; a map without entries never uses
// it, hence the attribute.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

// Adds the end marker that AfxFindMessageEntry stops at, then links to the base. If baseClass
// declares no map of its own, the name resolves to the nearest ancestor that does, so the chain
// stays whole.
#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, 0, 0, AfxSig_end,                                                                              \
        {                                                                                                    \
            nullptr                                                                                          \
        }                                                                                                    \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]};             \
    return &messageMap;                                                                                      \
    }

// Both ends of the range are the same id, so just that one matches. The cast turns a pointer to
// the class's member into one of CCmdTarget and refuses, at compile time, a handler with other
// parameters or another return type.
#define ON_COMMAND(id, memberFxn)                                                                            \
    {WM_COMMAND,                                                                                             \
     CN_COMMAND,                                                                                             \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(id),                                                                                  \
     AfxSig_vv,                                                                                              \
     {.pfn_vv = static_cast<AFX_PMSG>(&ThisClass ::memberFxn)}},

// The handler receives the id, so one function can serve the whole range: with ids 100 to 109,
// choosing 104 lets it compute 104 - 100 = 4 as the index.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    {WM_COMMAND,                                                                                             \
     CN_COMMAND,                                                                                             \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(idLast),                                                                              \
     AfxSig_vw,                                                                                              \
     {.pfn_vw = static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass ::memberFxn)}},

// The handler's own result becomes that of OnCmdMsg, so FALSE tells the caller that the command
// was not taken. The other command macros here report TRUE whenever their handler ran.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    {WM_COMMAND,                                                                                             \
     CN_COMMAND,                                                                                             \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(idLast),                                                                              \
     AfxSig_bw,                                                                                              \
     {.pfn_bw = static_cast<BOOL (CCmdTarget::*)(UINT)>(&ThisClass ::memberFxn)}},

// The handler gets the CCmdUI that CCmdUI::DoUpdate passes as pExtra; the cast back from void* is
// unchecked, so a sender of this code must pass a CCmdUI.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    {WM_COMMAND,                                                                                             \
     CN_UPDATE_COMMAND_UI,                                                                                   \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(id),                                                                                  \
     AfxSig_cmdui,                                                                                           \
     {.pfn_cmdui = static_cast<void (CCmdTarget::*)(CCmdUI*)>(&ThisClass ::memberFxn)}},

// The signature carries no id, so a handler for several items reads m_nID of the CCmdUI to learn
// which one is asked about.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND,                                                                                             \
     CN_UPDATE_COMMAND_UI,                                                                                   \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(idLast),                                                                              \
     AfxSig_cmdui,                                                                                           \
     {.pfn_cmdui = static_cast<void (CCmdTarget::*)(CCmdUI*)>(&ThisClass ::memberFxn)}},
