#include "app/measured_label.h"

namespace lorvane {

MeasuredLabel::MeasuredLabel(QWidget* parent) : QLabel(parent) {}

MeasuredLabel::MeasuredLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

int MeasuredLabel::heightForWidth(int width) const
{
    // Checked on every question rather than kept up to date: QLabel's setters are not virtual.
    HeightsKey key{text(), font(), contentsMargins(), frameWidth(), margin(),
                   indent(), alignment(), wordWrap(), textFormat(), logicalDpiY()};
    if (!(key == m_heightsKey)) {
        m_heightsKey = std::move(key);
        m_heights.fill({});
    }
    for (const Height& known : m_heights) {
        if (known.width == width)
            return known.height;
    }
    const int height = QLabel::heightForWidth(width);
    m_heights[m_nextHeight] = {width, height};
    m_nextHeight = (m_nextHeight + 1) % m_heights.size();
    return height;
}

} // namespace lorvane
