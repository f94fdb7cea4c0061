#pragma once

#include <QTabBar>

namespace lorvane {

// Tabs of a page drawn in the theme: the current tab as a filled pill in the primary container
// colour, the others as plain text that lights up under the mouse.
class PageTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit PageTabBar(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lorvane
