#pragma once

#include <QPoint>

#include <initializer_list>

// Keys pressed and the pointer moved on the X server, as a user does, through
// xdotool; false when xdotool failed. Positions are Qt's global ones, at any
// scale factor.
bool pressKeys(std::initializer_list<const char*> keys);
bool clickAt(QPoint global);
bool movePointerTo(QPoint global);
// Presses the first button at from and moves the pointer to to in a few steps,
// holding the button until releaseButton.
bool pressAndMove(QPoint from, QPoint to);
bool releaseButton();
// Presses the first button at from, moves the pointer to to in a few steps and
// lets the button go there.
bool dragFromTo(QPoint from, QPoint to);
