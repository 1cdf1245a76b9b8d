#pragma once

#include <QLayout>
#include <QList>

// Lays a toolbar's buttons out in one row (docked at the top or bottom), one
// column (docked at the left or right), or in rows that wrap at the width it is
// given (floating, where the user sets the width). Wrapped, a row neither
// begins nor ends with a separator: one that falls there is left out. Right
// to left, the buttons run from the right edge.
class ToolBarLayout : public QLayout {
public:
    enum class Mode { Row, Column, Wrap };

    explicit ToolBarLayout(QWidget* parent);
    ~ToolBarLayout() override;

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    void addItem(QLayoutItem* item) override;
    // A separator between two groups of buttons.
    void addSeparator(QWidget* separator);
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return m_mode == Mode::Wrap; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items (when apply is set) and returns the height they take.
    int arrange(const QRect& rect, bool apply) const;

    bool isSeparator(const QLayoutItem* item) const;

    QList<QLayoutItem*> m_items;
    QList<const QWidget*> m_separators;
    Mode m_mode = Mode::Row;
};
