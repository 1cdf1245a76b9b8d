#pragma once

// The controls of a dialog template as Qt widgets.

#include <afx/core/resources/AfxResources.h>

#include <QSize>

#include <functional>

class QWidget;

// Creates the template's controls as children of the dialog widget, in the
// template's order (which is also the tab order), placed by dialog units of
// baseUnits. A push button calls onButton with its id when clicked. False when
// the template holds a control of a kind the layer cannot make; the controls
// made so far stay with the widget.
bool AfxCreateDialogControls(QWidget* dialog, const AfxDialogResource& resource, QSize baseUnits,
                             const std::function<void(int nID)>& onButton);

// The size of a static icon control, whatever the template says: the system's
// icon size, as the control takes the size of its icon.
inline constexpr int AfxDialogIconSize = 32;
