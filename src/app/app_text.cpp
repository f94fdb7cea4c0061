/*
 * Keeps one source string and a journal flag. Construction, both setters and each language change
 * all go through render(), which alone decides whether to translate.
 */
#include "app/app_text.h"

#include "app/localization.h"

namespace lorvane {

AppText::AppText(QWidget* parent)
    : AppText(QString(), parent)
{
}

AppText::AppText(const QString& germanText, QWidget* parent)
    : MeasuredLabel(parent)
    , m_germanText(germanText)
{
    setTextFormat(Qt::PlainText);
    connect(&AppLanguage::instance(), &AppLanguage::changed, this, &AppText::render);
    render();
}

void AppText::setGermanText(const QString& germanText)
{
    // Equal text still has to render when the label last held journal text, because that was shown
    // untranslated.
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

void AppText::render()
{
    setText(m_fromJournal ? m_germanText : localizedText(m_germanText));
}

} // namespace lorvane
