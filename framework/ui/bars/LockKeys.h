#pragma once

#include <afx/core/objects/AfxTypes.h>

// Whether the lock key of a key-state indicator (ID_INDICATOR_CAPS, _NUM, _SCRL)
// is on. Read from the X server on X11; false where the display tells no such
// state (Wayland, no display), so the indicator's pane stays blank there.
BOOL AfxLockKeyIsOn(UINT nIndicatorID);
