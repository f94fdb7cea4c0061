#pragma once

#include <QLabel>
#include <array>

namespace lorvane {

// A label whose height for a width is shaped once and then remembered while its text, font and
// margins stay the same. Layouts ask a wrapped label for the same widths many times over, and
// QLabel lays the text out anew on every question: on a page of many wrapped texts that made
// the first show and every relayout cost tens of milliseconds.
class MeasuredLabel : public QLabel {
    Q_OBJECT

public:
    explicit MeasuredLabel(QWidget* parent = nullptr);
    explicit MeasuredLabel(const QString& text, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

private:
    struct HeightsKey {
        QString text;
        QFont font;
        QMargins margins;
        int frameWidth = 0;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        bool wordWrap = false;
        Qt::TextFormat format = Qt::AutoText;
        int dotsPerInch = 0;
        bool operator==(const HeightsKey&) const = default;
    };
    struct Height {
        int width = -1;
        int height = 0;
    };
    mutable HeightsKey m_heightsKey;
    mutable std::array<Height, 4> m_heights{};
    mutable size_t m_nextHeight = 0;
};

} // namespace lorvane
