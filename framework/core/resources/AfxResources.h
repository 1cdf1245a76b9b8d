#pragma once

// The program's resources as data: string table, menus, accelerator tables,
// toolbars, bitmaps, icons, dialog templates and the version record, each found
// by its id. The tables live in resources/; the layer builds Qt menus, shortcuts,
// toolbars and dialogs from them. A missing id is a null or false result the
// caller sees.

#include <afx/core/objects/AfxTypes.h>
#include <afx/core/strings/CString.h>

#include <cstddef>
#include <span>

// Menu items, in the order of a menu template: an item with MF_POPUP opens a
// pop-up whose items follow; the last item of each pop-up carries MF_END.
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_END = 0x0080;
inline constexpr UINT MF_SEPARATOR = 0x0800;

struct AfxMenuItem {
    UINT nFlags;
    UINT nID;         // 0 for pop-ups and separators
    LPCTSTR lpszText; // label, '&' before the mnemonic, '\t' before the shortcut text
};

struct AfxMenuResource {
    UINT nID;
    std::span<const AfxMenuItem> items;
};

// Accelerator flags and virtual keys, as in an accelerator table.
inline constexpr std::uint8_t FVIRTKEY = 0x01;
inline constexpr std::uint8_t FSHIFT = 0x04;
inline constexpr std::uint8_t FCONTROL = 0x08;
inline constexpr std::uint8_t FALT = 0x10;

inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_F6 = 0x75;

struct ACCEL {
    std::uint8_t fVirt;
    WORD key;
    WORD cmd;
};

struct AfxAcceleratorResource {
    UINT nID;
    std::span<const ACCEL> entries;
};

struct AfxStringResource {
    UINT nID;
    LPCTSTR lpszText;
};

// A toolbar resource: button size and the command of each item, 0 for a separator.
struct AfxToolBarResource {
    UINT nID;
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    std::span<const WORD> items;
};

// Artwork is embedded with Qt's resource system; the paths are ":/" paths. An
// icon may name a large rendering besides its small images, so that it stays
// sharp on high-density screens and in the desktop's launchers.
// An image by id. For an icon, the large path is a rendering for large sizes
// (a scalable one); for a bitmap, the same images drawn at twice the size, for
// screens of twice the density.
struct AfxImageResource {
    UINT nID;
    LPCTSTR lpszPath;
    LPCTSTR lpszLargePath = nullptr;
};

// Dialog templates, in dialog units.
struct AfxDialogItem {
    LPCTSTR lpszClass; // "STATIC" or "BUTTON"
    DWORD dwStyle;
    short x, y, cx, cy;
    int nID;
    LPCTSTR lpszText; // for an icon control, the icon's id as "#128"
};

struct AfxDialogResource {
    UINT nID;
    DWORD dwStyle;
    short x, y, cx, cy;
    LPCTSTR lpszCaption;
    LPCTSTR lpszFontName;
    WORD wPointSize;
    std::span<const AfxDialogItem> items;
};

inline constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x3F;
inline constexpr DWORD VOS__WINDOWS32 = 4;
inline constexpr DWORD VFT_APP = 1;

struct AfxVersionString {
    LPCTSTR lpszKey;
    LPCTSTR lpszValue;
};

struct AfxVersionResource {
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    LPCTSTR lpszStringBlock; // "040904B0"
    std::span<const AfxVersionString> strings;
    WORD wLanguage;
    WORD wCodePage;
};

struct AfxResourceSet {
    std::span<const AfxStringResource> strings;
    std::span<const AfxMenuResource> menus;
    std::span<const AfxAcceleratorResource> accelerators;
    std::span<const AfxToolBarResource> toolbars;
    std::span<const AfxImageResource> bitmaps;
    std::span<const AfxImageResource> icons;
    std::span<const AfxDialogResource> dialogs;
    const AfxVersionResource* version = nullptr;
};

// The set lookups read: the current application's (CAppCore), handed to it
// at construction; an empty set while no application lives.
const AfxResourceSet& AfxGetResourceSet();

BOOL AfxLoadString(UINT nID, CString& rString);
const AfxMenuResource* AfxFindMenu(UINT nID);
const AfxAcceleratorResource* AfxFindAccelerators(UINT nID);
const AfxToolBarResource* AfxFindToolBar(UINT nID);
const AfxImageResource* AfxFindBitmap(UINT nID);
const AfxImageResource* AfxFindIcon(UINT nID);
const AfxDialogResource* AfxFindDialog(UINT nID);

// The value of a key in the version record's string block, or null without one.
LPCTSTR AfxFindVersionString(const AfxVersionResource& version, LPCTSTR lpszKey);

// The program's name and version as one line, "<internal name> 1.0.0.1": the
// internal name and the product version of the fixed part.
CString AfxVersionLine(const AfxVersionResource& version);

// A command's string holds its prompt, then a newline and its tooltip.
CString AfxCommandPrompt(UINT nID);
CString AfxCommandTooltip(UINT nID);
