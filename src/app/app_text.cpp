#include "app/app_text.h"

#include "app/localization.h"

namespace lorvane {

AppText::AppText(QWidget* parent)
    : AppText(QString(), parent)
{
}

AppText::AppText(const QString& germanText, QWidget* parent)
    : QLabel(parent)
    , m_germanText(germanText)
{
    setTextFormat(Qt::PlainText);
    connect(&AppLanguage::instance(), &AppLanguage::changed, this, &AppText::render);
    render();
}

void AppText::setGermanText(const QString& germanText)
{
    if (germanText == m_germanText && !m_fromJournal)
        return;
    m_germanText = germanText;
    m_fromJournal = false;
    render();
}

void AppText::setJournalText(const JournalText& text)
{
    m_germanText = text.text;
    m_fromJournal = true;
    render();
}

int AppText::heightForWidth(int width) const
{
    // Checked on every question rather than kept up to date: QLabel's setters are not virtual.
    HeightsKey key{text(), font(), contentsMargins(), margin(), indent(), alignment(), wordWrap(), logicalDpiY()};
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

void AppText::render()
{
    setText(m_fromJournal ? m_germanText : localizedText(m_germanText));
}

} // namespace lorvane
