#pragma once

#include <QString>

#include <gtest/gtest.h>

class QWidget;

// What the window manager offers for the window (_NET_WM_ALLOWED_ACTIONS), as
// xprop prints it.
QString allowedActions(const QWidget* window);

// Success when the actions offer moving and closing the window, and neither
// minimizing, maximizing nor full screen, as a modal box's do.
::testing::AssertionResult offersOnlyModalBoxActions(const QString& actions);
