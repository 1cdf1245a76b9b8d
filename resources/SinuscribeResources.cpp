/*
 * Gathers the separate tables into the one set the application object takes.
 */
#include "SinuscribeResources.h"

#include "ResourceTables.h"

const AfxResourceSet& SinuscribeResources()
{
    // Built once, on the first call; the version is kept as an address, so its record must live as
    // long.
    static const AfxResourceSet resources{
        .strings = SinuscribeStringTable(),
        .menus = SinuscribeMenus(),
        .accelerators = SinuscribeAccelerators(),
        .toolbars = SinuscribeToolBars(),
        .bitmaps = SinuscribeBitmaps(),
        .icons = SinuscribeIcons(),
        .dialogs = SinuscribeDialogs(),
        .version = &SinuscribeVersion(),
    };
    return resources;
}
