#pragma once

#include <QWidget>

namespace lorvane {

// Plain text wrapped to the width and cut after a number of lines with an ellipsis (QLabel
// has no line limit). The colour is the theme's text colour, or its muted one.
class ClampedLabel : public QWidget {
    Q_OBJECT

public:
    explicit ClampedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    void setMaximumLines(int lines);
    void setMuted(bool muted);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The lines to draw at a width: at most m_maximumLines, the last one elided when cut.
    QStringList lines(int width) const;

    QString m_text;
    int m_maximumLines = 2;
    bool m_muted = false;
};

} // namespace lorvane
