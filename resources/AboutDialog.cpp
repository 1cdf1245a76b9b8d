/*
 * Describes the about box as a table of styles, positions and texts, from which the framework can
 * build the dialog.
 */
#include "ResourceTables.h"
#include "resource.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxStyles.h>

namespace {

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// The icon's text "#128" names a resource by number, the value of IDR_MAINWINDOW; if that id
// changes, this string must change with it. SS_NOPREFIX keeps an ampersand in the text literal.
const AfxDialogItem aboutItems[] = {
    {"STATIC", CHILD | SS_ICON, 11, 17, 20, 20, IDC_STATIC, "#128"},
    {"STATIC", CHILD | SS_LEFT | SS_NOPREFIX | WS_GROUP, 40, 10, 119, 8, IDC_STATIC,
     "sinuscribe Version 1.0"},
    {"STATIC", CHILD | SS_LEFT | WS_GROUP, 40, 25, 119, 8, IDC_STATIC, "Copyright (C) 2026"},
    {"BUTTON", CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 178, 7, 50, 14, IDOK, "OK"},
};

// Position (0, 0) places the box centred over its owner.
const AfxDialogResource dialogs[] = {
    {IDD_ABOUT, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 235, 55,
     "About sinuscribe", "MS Sans Serif", 8, aboutItems},
};

} // namespace

std::span<const AfxDialogResource> SinuscribeDialogs()
{
    return dialogs;
}
