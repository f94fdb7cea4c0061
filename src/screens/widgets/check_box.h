#pragma once

#include <QCheckBox>

namespace lorvane {

// A checkbox drawn in the theme: a rounded box with a tick in the primary colour, the label after
// it; the whole line takes the click.
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

} // namespace lorvane
