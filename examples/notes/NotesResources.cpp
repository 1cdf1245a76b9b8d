/*
 * Holds the editor's menu, keys, toolbar, strings and version data as constant tables and hands
 * them out as one resource set. Command ids tie the tables together: ID_FILE_SAVE, for one, has a
 * menu item, a key, a toolbar button and a string, so a change to a command may touch several
 * tables.
 */
#include "NotesResources.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/resources/AfxRes.h>

namespace {

// The nested menu is written flat: MF_POPUP opens a submenu, and MF_END marks the last item of its
// level. E&xit thus ends File, and View has both flags as the last popup of the bar. An item added
// after E&xit must take over its MF_END.
const AfxMenuItem menuItems[] = {
    {MF_POPUP, 0, "&File"},
    {0, ID_FILE_NEW, "&New\tCtrl+N"},
    {0, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {0, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {0, ID_FILE_SAVE_AS, "Save &As..."},
    {MF_SEPARATOR, 0, ""},
    {0, ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {0, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {0, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {MF_SEPARATOR, 0, ""},
    {MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, ""},
    {MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP | MF_END, 0, "&View"},
    {0, ID_VIEW_TOOLBAR, "&Toolbar"},
    {MF_END, ID_VIEW_STATUS_BAR, "&Status Bar"},
};

// With FVIRTKEY the letter is a virtual-key code, so it must be a capital. The key named after the
// tab in a menu text is only shown there; change both together.
const ACCEL accelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
};

const WORD toolBarItems[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_FILE_PRINT};

const AfxMenuResource menus[] = {{IDR_NOTES, menuItems}};
const AfxAcceleratorResource acceleratorTables[] = {{IDR_NOTES, accelerators}};
const AfxToolBarResource toolBars[] = {{IDR_NOTES, 1, 16, 15, toolBarItems}};
const AfxImageResource bitmaps[] = {{IDR_NOTES, ":/notes/toolbar.xpm"}};

// The document string's fields are told apart by position, so the empty second one keeps its
// newline. In a command's string the status bar prompt comes before the newline and the tooltip
// after it.
const AfxStringResource strings[] = {
    {IDR_NOTES, "notes\n\nNote\nText files (*.txt)\n.txt\nNotes.Document\nText document"},
    {AFX_IDS_APP_TITLE, "notes"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
};

const AfxVersionString versionStrings[] = {{"InternalName", "notes"}, {"ProductName", "notes"}};

// The block name spells language and code page in hex: 0409, and 04B0, which is 1200. The last two
// fields repeat the pair as numbers and must agree with it.
const AfxVersionResource version{{1, 0, 0, 0},
                                 {1, 0, 0, 0},
                                 VS_FFI_FILEFLAGSMASK,
                                 0,
                                 VOS__WINDOWS32,
                                 VFT_APP,
                                 0,
                                 "040904B0",
                                 versionStrings,
                                 0x0409,
                                 1200};

} // namespace

const AfxResourceSet& NotesResources()
{
    static const AfxResourceSet set{strings, menus, acceleratorTables, toolBars, bitmaps, {}, {}, &version};
    return set;
}
