#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace lorvane {

// Building blocks of the dashboard and the statistics page. Texts are given as shown (the
// pages localize them when they load).

// A key figure tile, 210 px wide where the row has room (rows of tiles share their width, see
// FlowLayout::setEvenColumns, down to minimumTileWidth): the icon in the primary colour, the value in large type and
// the label below, on a diagonal gradient from the primary colour to the dark card colour
// (the card colour in the light theme) with a thin primary border.
class MetricTile : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumTileWidth = 160;

    explicit MetricTile(const QString& icon, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void setTexts(const QString& label, const QString& value);
    QString label() const;
    QString value() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_value = nullptr;
    QLabel* m_label = nullptr;
};

// One figure on a line: the icon (primary colour, or the error colour as a warning), then the
// value in title type above its label in small type. Used by the dashboard's quick check and
// the statistics' values.
class FigureLine : public QWidget {
    Q_OBJECT

public:
    explicit FigureLine(const QString& icon, QWidget* parent = nullptr);
    void setTexts(const QString& label, const QString& value, bool warn = false);
    QString label() const;
    QString value() const;
    bool warns() const { return m_warn; }

private:
    QLabel* m_icon = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_label = nullptr;
    bool m_warn = false;
};

// A thin rounded bar filled to a fraction (held within 0 … 1), in a colour (the primary colour
// when none is given) on a faint track.
class ValueBar : public QWidget {
    Q_OBJECT

public:
    explicit ValueBar(int thickness = 8, QWidget* parent = nullptr);
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    void setColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_thickness;
    double m_fraction = 0;
    QColor m_color;
};

// A one-line text cut with an ellipsis where it does not fit; the tooltip shows all of it.
class ElidedLabel : public QWidget {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // What the label shows at its current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// A section heading in title type.
QLabel* sectionHeading(QWidget* parent = nullptr);

// A card (rounded frame) with a vertical layout of the given spacing and 20 px margins.
QFrame* card(QVBoxLayout*& layout, int spacing = 12, QWidget* parent = nullptr);


// A row of a card: a strong title line, an optional caption line below it (both cut where
// they do not fit) and an optional widget at the right.
class TwoLineRow : public QWidget {
    Q_OBJECT

public:
    explicit TwoLineRow(QWidget* trailing = nullptr, QWidget* parent = nullptr);
    void setTexts(const QString& title, const QString& caption = {});
    QString title() const;
    QString caption() const;

private:
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_caption = nullptr;
};

// A row with a muted label at the left and its value at the right; a long value wraps.
class ValueRow : public QWidget {
    Q_OBJECT

public:
    explicit ValueRow(QWidget* parent = nullptr);
    void setTexts(const QString& label, const QString& value);

private:
    QLabel* m_label = nullptr;
    QLabel* m_value = nullptr;
};

} // namespace lorvane
