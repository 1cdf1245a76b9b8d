/*
 * Binds keys to the commands of the main window, in a table filed under the window's resource id.
 */
#include "ResourceTables.h"
#include "resource.h"

#include <afx/core/resources/AfxRes.h>

namespace {

// FVIRTKEY makes the key a virtual-key code, so 'N' means the N key whatever its case, and it lets
// the modifier flags count.
constexpr std::uint8_t CTRL = FVIRTKEY | FCONTROL;
constexpr std::uint8_t SHIFT = FVIRTKEY | FSHIFT;
constexpr std::uint8_t ALT = FVIRTKEY | FALT;

// Undo, cut, copy and paste have two keys each.
const ACCEL mainAccelerators[] = {
    {CTRL, 'N', ID_FILE_NEW},        {CTRL, 'O', ID_FILE_OPEN},       {CTRL, 'S', ID_FILE_SAVE},
    {CTRL, 'P', ID_FILE_PRINT},      {CTRL, 'Z', ID_EDIT_UNDO},       {CTRL, 'X', ID_EDIT_CUT},
    {CTRL, 'C', ID_EDIT_COPY},       {CTRL, 'V', ID_EDIT_PASTE},      {ALT, VK_BACK, ID_EDIT_UNDO},
    {SHIFT, VK_DELETE, ID_EDIT_CUT}, {CTRL, VK_INSERT, ID_EDIT_COPY}, {SHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE}, {SHIFT, VK_F6, ID_PREV_PANE},
};

const AfxAcceleratorResource accelerators[] = {
    {IDR_MAINWINDOW, mainAccelerators},
};

} // namespace

std::span<const AfxAcceleratorResource> SinuscribeAccelerators()
{
    return accelerators;
}
