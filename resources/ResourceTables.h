/*
 * Declares one accessor for each kind of resource, so the tables themselves stay private to their
 * source files.
 */
#pragma once

// The program's tables, one source file each, gathered by SinuscribeResources.

#include <afx/core/resources/AfxResources.h>

#include <span>

// A span owns nothing, so the arrays behind these accessors must have static lifetime.
std::span<const AfxStringResource> SinuscribeStringTable();
std::span<const AfxMenuResource> SinuscribeMenus();
std::span<const AfxAcceleratorResource> SinuscribeAccelerators();
std::span<const AfxToolBarResource> SinuscribeToolBars();
std::span<const AfxImageResource> SinuscribeBitmaps();
std::span<const AfxImageResource> SinuscribeIcons();
std::span<const AfxDialogResource> SinuscribeDialogs();
const AfxVersionResource& SinuscribeVersion();
