#pragma once

// What a window is created from: the creation structure, the window and bar
// styles, the show commands and the window messages the layer dispatches.

#include <afx/core/commands/MessageMap.h>
#include <afx/core/objects/AfxTypes.h>
#include <afx/core/resources/AfxStyles.h>

class CWnd;
class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;
struct CRuntimeClass;

using HWND = struct AfxWindowHandleTag*;
using HMENU = struct AfxMenuHandleTag*;
using LPVOID = void*;

// Position and size fields holding CW_USEDEFAULT leave the choice to the system.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

struct CREATESTRUCT {
    LPVOID lpCreateParams = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int x = CW_USEDEFAULT;
    LONG style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// What a frame needs to make its view: passed in CREATESTRUCT::lpCreateParams.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

// Control-bar styles: where the bar sits, where it may dock, what it shows.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0008;
inline constexpr DWORD CBRS_FLOATING = 0x0001;

inline constexpr DWORD TBSTYLE_FLAT = 0x0800;

// Show commands of ShowWindow.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;

inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;

inline constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;

// Window messages beyond those of the message maps' core.
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_CLOSE = 0x0010;

// The kind of size change WM_SIZE reports in its wParam; its lParam holds the
// new client width in the low and the height in the high 16 bits.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT WM_INITIALUPDATE = 0x0364;

#define ON_WM_CREATE()                                                                                       \
    {WM_CREATE, 0,                                                                                           \
     0,         0,                                                                                           \
     AfxSig_is, {.pfn_is = static_cast<int (CCmdTarget::*)(LPCREATESTRUCT)>(&ThisClass ::OnCreate)}},

// OnSize(UINT nType, int cx, int cy): the client area has its new size.
#define ON_WM_SIZE()                                                                                         \
    {WM_SIZE,     0,                                                                                         \
     0,           0,                                                                                         \
     AfxSig_vwii, {.pfn_vwii = static_cast<void (CCmdTarget::*)(UINT, int, int)>(&ThisClass ::OnSize)}},

#define ON_MESSAGE_VOID(message, memberFxn)                                                                  \
    {message, 0, 0, 0, AfxSig_vv, {.pfn_vv = static_cast<AFX_PMSG>(&ThisClass ::memberFxn)}},
