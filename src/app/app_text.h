#pragma once

#include "app/journal_text.h"
#include "app/measured_label.h"

namespace lorvane {

// A label that holds a German source text and shows it in the current language, following
// every language switch at once. Texts are plain text: names and notes from the journal are
// shown as typed, never interpreted as markup.
class AppText : public MeasuredLabel {
    Q_OBJECT

public:
    explicit AppText(QWidget* parent = nullptr);
    explicit AppText(const QString& germanText, QWidget* parent = nullptr);

    const QString& germanText() const { return m_germanText; }
    void setGermanText(const QString& germanText);
    // Text from the journal: shown as given in every language (germanText() returns it).
    void setJournalText(const JournalText& text);

private:
    void render();

    QString m_germanText;
    bool m_fromJournal = false;
};

} // namespace lorvane
