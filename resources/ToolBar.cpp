#include "ResourceTables.h"
#include "resource.h"

#include <afx/core/resources/AfxRes.h>

namespace {

// The buttons' images stand in the bitmap of the same id, in the order of the
// items that are no separators.
const WORD mainToolBarItems[] = {
    ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,  ID_SEPARATOR, ID_EDIT_CUT,  ID_EDIT_COPY,
    ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT,
};

const AfxToolBarResource toolBars[] = {
    {IDR_MAINWINDOW, 1, 16, 15, mainToolBarItems},
};

} // namespace

std::span<const AfxToolBarResource> SinuscribeToolBars()
{
    return toolBars;
}
