#pragma once

// Accelerator entries as Qt key sequences.

#include <afx/core/resources/AfxResources.h>

#include <QKeySequence>
#include <QList>

// The key sequence of one entry, with exactly its modifiers: Ctrl+Z, and never
// Ctrl+Shift+Z. Empty for a key that has no Qt counterpart and for character
// entries (without FVIRTKEY), which the program's tables do not use.
QKeySequence AfxKeySequenceFromAccel(const ACCEL& accel);

// The key sequences of every entry of the table that issues nCmd, in the table's
// order, so the first is the one a menu shows.
QList<QKeySequence> AfxCommandKeySequences(const AfxAcceleratorResource& table, UINT nCmd);
