#pragma once

#include <QDockWidget>

class QAction;
class QMouseEvent;
class QPixmap;
class ToolBarLayout;
class ToolBarTitleBar;

// The widget a toolbar is made of: a dock widget with a grip by which the user
// drags it to another edge or off to float, holding flat tool buttons that lie
// in a row or a column when docked and wrap into rows when the floating bar is
// resized. (A floating QToolBar can be neither resized nor wrapped.) Floating,
// it is a small window of its own: a thin caption to drag it by, onto an edge
// to dock it, and a border to resize it by.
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

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followPlace();
    // Floating, the bar takes the height its rows need for the width the user
    // gives it, and for a height the user gives it the narrowest width whose
    // rows fit in it.
    void fitFloatingSize();
    int narrowestWidthFor(int buttonsHeight) const;
    void setDockingPreview(bool preview);
    // Right to left, a bar docked in a row has its grip at its right end, where
    // its buttons begin.
    bool hasGripAtRight() const;
    void placeGrip();
    // A mouse event on the grip at the right as the dock widget's own handler
    // expects it: at the left end, where it lays the grip out whatever the
    // direction.
    bool sendMirrored(QMouseEvent* event);
    // Floating while held by its grip right to left, the bar's right end
    // follows the pointer as its left end does left to right.
    void holdRightEndUnderPointer();

    Styles m_styles;
    ToolBarTitleBar* m_titleBar = nullptr;
    QWidget* m_buttons;
    ToolBarLayout* m_layout;
    // What the user changed last: the other side follows.
    enum class FitTo { Nothing, Width, Height };
    FitTo m_fitTo = FitTo::Nothing;
    bool m_fitting = false;
    // The floating bar is held by its caption, which may drag it onto an edge.
    bool m_heldByCaption = false;
    // The docked bar is held by its grip at the right.
    bool m_heldByGripAtRight = false;
    // The docked bar is held by its grip, right to left: at the right end of
    // a row or on top of a column.
    bool m_heldByGripRightToLeft = false;
    // How far left of the docked bar's right end the grip was taken, and how
    // far right of its left end the dock widget was told it was.
    int m_gripHeldFromRight = 0;
    int m_gripHeldAsSent = 0;
};
