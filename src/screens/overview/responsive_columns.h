#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace lorvane {

// Sections in two columns on a wide page and in one column, in their own order, on a narrow
// one. Each section names the column it takes when there are two.
class ResponsiveColumns : public QWidget {
    Q_OBJECT

public:
    explicit ResponsiveColumns(int twoColumnWidth, QWidget* parent = nullptr);

    void addSection(QWidget* section, int wideColumn);
    bool isTwoColumns() const { return m_twoColumns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool twoColumns);

    struct Section {
        QWidget* widget;
        int column;
    };
    int m_twoColumnWidth;
    bool m_twoColumns = false;
    QList<Section> m_sections;
    QVBoxLayout* m_columns[2] = {nullptr, nullptr};
};

} // namespace lorvane
