#include "app/localization.h"

#include "app/translation_tables.h"

#include <QHash>

namespace lorvane {

namespace {

// All tables in one hash, so that a hit costs one lookup: the supplementary table goes in
// first, then the second table and the first over it, so that the first table's text wins.
const QHash<QString, QString>& translations()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> hash;
        hash.reserve(static_cast<qsizetype>(firstTranslationTable().size() + secondTranslationTable().size()
                                            + supplementaryTranslationTable().size()));
        for (const TextPair& pair : supplementaryTranslationTable())
            hash.insert(pair.german.toString(), pair.italian.toString());
        for (const TextPair& pair : secondTranslationTable())
            hash.insert(pair.german.toString(), pair.italian.toString());
        for (const TextPair& pair : firstTranslationTable())
            hash.insert(pair.german.toString(), pair.italian.toString());
        return hash;
    }();
    return table;
}

} // namespace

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
    static const QString italian = QStringLiteral("it");
    if (language != italian)
        return german;
    const QHash<QString, QString>& table = translations();
    const auto found = table.constFind(german);
    if (found != table.cend())
        return found.value();
    return italianTemplate(german);
}

} // namespace lorvane
