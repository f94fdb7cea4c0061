#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace lorvane {

// A chip of the timeline screens, painted in the current theme's colours:
// - Filter: checkable; selected it is filled tonal with a check mark (tag choice, "Ab 1 ★");
// - Action: an outlined button with an icon ("Von Datum");
// - Label: a chip that only shows something, with an optional coloured icon (tags, the facts
//   on the event page).
class TimelineChip : public QAbstractButton {
    Q_OBJECT

public:
    enum class Kind { Filter, Action, Label };

    explicit TimelineChip(Kind kind, QWidget* parent = nullptr);

    // A Material icon before the text; an invalid colour takes the theme's primary colour.
    void setIcon(const QString& ligature, int pixelSize = 18, const QColor& color = QColor());
    // Smaller padding and type, for tag chips.
    void setCompact(bool compact);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // How the timeline cards paint their tag chips, so that they match these widgets.
    static int compactChipWidth(const QFontMetrics& metrics, const QString& text);
    static void paintCompactChip(QPainter& painter, const QRect& rect, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont textFont() const;
    int leadingGlyphWidth() const;

    Kind m_kind;
    QString m_icon;
    int m_iconSize = 18;
    QColor m_iconColor;
    bool m_compact = false;
    bool m_hovered = false;
};

} // namespace lorvane
