#pragma once

#include <cstddef>

// What drawing and writing a picture may still take once its largest block
// (an image's pixels) is had: fonts' glyphs, the painter's scratch buffers,
// the compressed bytes. Work that cannot find this much stops before it
// starts, with a reason, instead of failing inside a library that cannot
// say so.
inline constexpr size_t AFX_DRAWING_MEMORY_RESERVE = size_t(16) << 20;

// What Qt's start without a window takes, its offscreen platform and the
// font configuration, with room to spare. The font library, short of memory
// in the middle of its configuration, may crash rather than fail, so the
// start is made only with this much to be had.
inline constexpr size_t AFX_TOOLKIT_START_RESERVE = size_t(8) << 20;

// True when nBytes of memory could be had now; they are given back at once.
bool AfxHasMemoryToSpare(size_t nBytes = AFX_DRAWING_MEMORY_RESERVE);
