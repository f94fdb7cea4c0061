#pragma once

#include <QComboBox>

namespace lorvane {

// A drop-down drawn in the theme's field look: a filled rounded field with the chosen entry
// (and its icon) and an open-arrow glyph at its end.
class ChoiceBox : public QComboBox {
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lorvane
