/*
 * Lays out the main menu as one flat list whose nesting is carried by flags. MF_POPUP opens a
 * submenu and MF_END marks the last item of its level, so an item added after Exit or Paste must
 * take that flag over. Help carries both flags, as it is the last popup of the bar.
 */
#include "ResourceTables.h"
#include "resource.h"

#include <afx/core/resources/AfxRes.h>

namespace {

// The grayed "Recent File" item holds the place of the recent-file list, which
// the framework fills in.
const AfxMenuItem mainMenu[] = {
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

    {MF_POPUP, 0, "&Edit"},
    {0, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {MF_SEPARATOR, 0, ""},
    {0, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {0, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {MF_END, ID_EDIT_PASTE, "&Paste\tCtrl+V"},

    {MF_POPUP, 0, "&View"},
    {0, ID_VIEW_TOOLBAR, "&Toolbar"},
    {MF_END, ID_VIEW_STATUS_BAR, "&Status Bar"},

    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_END, ID_APP_ABOUT, "&About sinuscribe..."},
};

// The key names after the tabs in mainMenu are only text; the accelerator table binds the keys, so
// the two must be changed together.
const AfxMenuResource menus[] = {
    {IDR_MAINWINDOW, mainMenu},
};

} // namespace

std::span<const AfxMenuResource> SinuscribeMenus()
{
    return menus;
}
