#pragma once

#include <QLayout>
#include <QList>

namespace lorvane {

// Lays its items out in rows from left to right and starts a new row when the next item does
// not fit: toolbars that wrap on narrow windows, tag chips, card grids. Its height follows its
// width.
//
// With even columns, as many items as fit at the given minimum width share each row in equal
// widths and the row's height instead (a row of key figures that fills the page).
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 8, int verticalSpacing = 8);
    ~FlowLayout() override;

    void setEvenColumns(int minimumItemWidth);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    // Removes and deletes every item and the widgets they hold.
    void clear();

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items (or only measures when apply is false); returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_horizontalSpacing;
    int m_verticalSpacing;
    int m_evenMinimum = 0;  // 0: items keep their widths
};

} // namespace lorvane
