#pragma once

#include "app/journal_text.h"

#include <QAbstractButton>
#include <QString>

class QVariantAnimation;

namespace lorvane {

// An on/off switch: a rounded track with a sliding thumb in the theme's colours. It is a
// checkable button, so clicked(bool) and toggled(bool) work as usual; the thumb slides only when
// the user flips it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void checkStateSet() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QVariantAnimation* m_slide = nullptr;
    double m_position = 0;  // 0 = off, 1 = on
    bool m_hovered = false;
};

// A line with a title, an optional explanation below it and a switch at its end; a click
// anywhere on the line flips the switch.
class SwitchRow : public QWidget {
    Q_OBJECT

public:
    SwitchRow(const QString& germanTitle, const QString& germanExplanation = {}, QWidget* parent = nullptr);
    // A switch named by the journal (a custom yes/no field): the title is shown as given.
    explicit SwitchRow(const JournalText& title, QWidget* parent = nullptr);

    ToggleSwitch* toggle() const { return m_switch; }
    bool isChecked() const;
    void setChecked(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SwitchRow(const JournalText& title, const QString& explanationShown, QWidget* parent);

    ToggleSwitch* m_switch = nullptr;
};

} // namespace lorvane
