#pragma once

#include <QDockWidget>

class QAction;
class QPixmap;
class ToolBarLayout;

// The widget a toolbar is made of: a dock widget with a grip by which the user
// drags it to another edge or off to float, holding flat tool buttons that lie
// in a row or a column when docked and wrap into rows when the floating bar is
// resized. (A floating QToolBar can be neither resized nor wrapped.)
class ToolBarDock : public QDockWidget {
    Q_OBJECT
public:
    struct Styles {
        bool flat = true;
        bool gripper = true;
        bool tooltips = true;
        bool flyby = true;
    };

    ToolBarDock(QWidget* parent, const Styles& styles);

    void addButton(QAction* action);
    void addSeparator();
    // Where the bar may go: the areas it may dock on; floating is allowed with any.
    void setDockingAreas(Qt::DockWidgetAreas areas);

private:
    void followPlace();

    Styles m_styles;
    QWidget* m_buttons;
    ToolBarLayout* m_layout;
};
