#pragma once

#include <afx/core/objects/CRect.h>

#include <ostream>

// Lets GoogleTest show a rectangle by its sides, not as a pointer.
inline void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "CRect(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
