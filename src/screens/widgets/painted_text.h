#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace lorvane {

// A text in a colour of its own, wrapped and aligned as asked: prices in an item's colour,
// white texts on the gradient panels. The text is shown as given (already localized).
class PaintedText : public QWidget {
    Q_OBJECT

public:
    PaintedText(const QColor& color, const QFont& font, Qt::Alignment alignment = Qt::AlignHCenter, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // Light colours (an item's gold or ice blue) are darkened on the light theme's white cards.
    void setReadableOnLight(bool readable);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    Qt::Alignment m_alignment;
    QString m_text;
    bool m_readableOnLight = false;
};

// A bold font of the given pixel size, based on the application font.
QFont boldFont(int pixelSize, QFont::Weight weight = QFont::Bold);

} // namespace lorvane
