#pragma once

#include <QAbstractButton>
#include <QString>

class QLabel;

namespace lorvane {

// An on/off switch drawn in the theme's colours: a rounded track with a round knob.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {46, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A line with a title, an optional explanation below it and a switch at its end; a click
// anywhere on the line flips the switch.
class SwitchRow : public QWidget {
    Q_OBJECT

public:
    SwitchRow(const QString& germanTitle, const QString& germanExplanation = {}, QWidget* parent = nullptr);

    ToggleSwitch* toggle() const { return m_switch; }
    bool isChecked() const;
    void setChecked(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ToggleSwitch* m_switch = nullptr;
};

} // namespace lorvane
