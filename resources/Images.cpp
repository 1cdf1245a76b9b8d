/*
 * Pairs resource ids with the paths of their bitmaps and icons, in constant tables.
 */
#include "ResourceTables.h"
#include "resource.h"

namespace {

const AfxImageResource bitmaps[] = {
    {IDR_MAINWINDOW, ":/sinuscribe/toolbar.bmp", ":/sinuscribe/toolbar-2x.bmp"},
};

const AfxImageResource icons[] = {
    {IDR_MAINWINDOW, ":/sinuscribe/sinuscribe.ico", ":/sinuscribe/sinuscribe.svg"},
    {IDI_DOCUMENT, ":/sinuscribe/document.ico"},
};

} // namespace

std::span<const AfxImageResource> SinuscribeBitmaps()
{
    // The array has static storage, so the span outlives this call.
    return bitmaps;
}

std::span<const AfxImageResource> SinuscribeIcons()
{
    return icons;
}
