#pragma once

#include <QLayout>
#include <QList>

// Lays a toolbar's buttons out in one row (docked at the top or bottom), one
// column (docked at the left or right), or in rows that wrap at the width it is
// given (floating, where the user sets the width).
class ToolBarLayout : public QLayout {
public:
    enum class Mode { Row, Column, Wrap };

    explicit ToolBarLayout(QWidget* parent);
    ~ToolBarLayout() override;

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    void addItem(QLayoutItem* item) override;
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

    QList<QLayoutItem*> m_items;
    Mode m_mode = Mode::Row;
};
