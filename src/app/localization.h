#pragma once

#include <QObject>
#include <QString>

namespace lorvane {

// The process-wide observable language code. "it" selects Italian, every other value German.
class AppLanguage : public QObject {
    Q_OBJECT

public:
    static AppLanguage& instance();

    const QString& code() const { return m_code; }
    bool isItalian() const { return m_code == QStringLiteral("it"); }
    // Notifies every listener when the code changes.
    void setCode(const QString& code);

signals:
    void changed(const QString& code);

private:
    AppLanguage() = default;
    QString m_code = QStringLiteral("de");
};

// The text to show for a German source text in the current language.
QString localizedText(const QString& german);

// The same for an explicit language code (used where the language is not the current one).
QString localizedText(const QString& german, const QString& language);

// The Italian text of a German text that neither translation table holds: the first text
// template that matches the whole text, otherwise the word replacements followed by the first
// matching prefix replacement. Texts nothing applies to come back unchanged.
QString italianTemplate(const QString& german);

} // namespace lorvane
