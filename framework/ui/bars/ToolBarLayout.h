#pragma once

#include <QLayout>
#include <QList>

#include <optional>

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
    // While a floating bar is dragged, its hints are one line's thickness, with no
    // height for width: as wide as the bar docked in a column, and, with the
    // caption's height taken off, as high as the bar docked in a row, so that a
    // main window previewing the bar on an edge shows it as thick as it docks
    // there. An empty value ends the preview.
    void setDockingPreview(std::optional<int> captionHeight);

    void addItem(QLayoutItem* item) override;
    // A separator between two groups of buttons.
    void addSeparator(QWidget* separator);
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return m_mode == Mode::Wrap && !m_previewCaption; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items (when apply is set) and returns the height they take.
    int arrange(const QRect& rect, bool apply) const;

    bool isSeparator(const QLayoutItem* item) const;
    // The largest item with the margins: as wide as a column, as high as a row.
    QSize lineThickness() const;

    QList<QLayoutItem*> m_items;
    QList<const QWidget*> m_separators;
    Mode m_mode = Mode::Row;
    std::optional<int> m_previewCaption;
};
