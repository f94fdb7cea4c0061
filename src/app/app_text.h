#pragma once

#include "app/journal_text.h"

#include <QLabel>
#include <array>

namespace lorvane {

// A label that holds a German source text and shows it in the current language, following
// every language switch at once. Texts are plain text: names and notes from the journal are
// shown as typed, never interpreted as markup.
class AppText : public QLabel {
    Q_OBJECT

public:
    explicit AppText(QWidget* parent = nullptr);
    explicit AppText(const QString& germanText, QWidget* parent = nullptr);

    const QString& germanText() const { return m_germanText; }
    void setGermanText(const QString& germanText);
    // Text from the journal: shown as given in every language (germanText() returns it).
    void setJournalText(const JournalText& text);

    // Wrapped text: the height for a width is shaped once and then remembered while the
    // text, font and margins stay the same. Layouts ask for the same widths many times over,
    // and QLabel lays the text out anew on every question.
    int heightForWidth(int width) const override;

private:
    void render();

    QString m_germanText;
    bool m_fromJournal = false;

    struct HeightsKey {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        bool wordWrap = false;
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
