#include "app/localization.h"

namespace lorvane {

AppLanguage& AppLanguage::instance()
{
    static AppLanguage language;
    return language;
}

void AppLanguage::setCode(const QString& code)
{
    if (code == m_code)
        return;
    m_code = code;
    emit changed(m_code);
}

QString localizedText(const QString& german)
{
    return localizedText(german, AppLanguage::instance().code());
}

QString localizedText(const QString& german, const QString& language)
{
    Q_UNUSED(language);
    return german;
}

} // namespace lorvane
