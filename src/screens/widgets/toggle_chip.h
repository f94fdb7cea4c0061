#pragma once

#include <QAbstractButton>

namespace lorvane {

// A selectable chip (a tag in the goal dialogs): an outlined pill, filled and ticked while it
// is checked. The label is shown as given (callers localize it).
class ToggleChip : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleChip(const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

} // namespace lorvane
