#pragma once

#include <QLayout>
#include <QList>

namespace lorvane {

// A wrapping grid: items keep their size hints and fill the rows left to right, with the same
// gap between items and between rows. Its height follows its width.
//
// With even columns, as many items as fit at the given minimum width share each row in equal
// widths instead (a row of key figures that fills the page).
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(int gap, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void setEvenColumns(int minimumItemWidth);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_gap;
    int m_evenMinimum = 0;
};

} // namespace lorvane
