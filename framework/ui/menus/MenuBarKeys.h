#pragma once

class QMenuBar;

// Gives the menu bar the keys desktop users expect of it: F10 opens its first
// menu, and a bare Alt, which puts the bar in keyboard mode, shows the menu it
// is on highlighted, as the arrow keys then move it.
void AfxEnableMenuBarKeys(QMenuBar* menuBar);
