/*
 * Builds the card that shows one event in full. The page keeps its own copy of the event, and the
 * constructor leaves only a stretch in the body. The content comes from load(), which throws the
 * previous card away and builds a new one above that stretch. The helpers in the unnamed namespace
 * make the card's labels and fact chips.
 */
#include "screens/timeline/timeline_detail_page.h"

#include "app/journal_text.h"
#include "app/localization.h"
#include "app/measured_label.h"
#include "data/values/timestamp.h"
#include "screens/timeline/event_texts.h"
#include "screens/widgets/flow_layout.h"
#include "screens/timeline/timeline_chip.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Colours the page names besides the theme's: amber stars and the red accent of ended contacts.
const QColor amber(0xFF, 0xC1, 0x07);
const QColor redAccent(0xFF, 0x52, 0x52);

// Plain text is set explicitly, since a QLabel would otherwise guess the format and could render
// an event's text as markup.
QLabel* paragraph(const QString& text, QWidget* parent)
{
    auto* label = new MeasuredLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Takes the German text and localizes it itself, so callers pass it untranslated.
QLabel* heading(const QString& german, QWidget* parent)
{
    auto* label = paragraph(localizedText(german), parent);
    label->setProperty("textStyle", QStringLiteral("title"));
    return label;
}

// Callers without a colour of their own pass an invalid QColor().
TimelineChip* fact(const QString& icon, const QColor& color, const QString& text, QWidget* parent)
{
    auto* chip = new TimelineChip(TimelineChip::Kind::Label, parent);
    chip->setIcon(icon, 17, color);
    chip->setText(text);
    return chip;
}

} // namespace

TimelineDetailPage::TimelineDetailPage(Event row, QWidget* parent)
    : Page(QStringLiteral("Timeline-Eintrag"), QString(), Body::Scrolling, parent), m_row(std::move(row))
{
    setObjectName(QStringLiteral("TimelineDetailPage"));
    // The stretch takes the spare height, so a short card stays at the top.
    bodyLayout()->addStretch(1);
}

void TimelineDetailPage::load()
{
    // Rebuilt at every reload, so that every text follows the language.
    delete m_card;
    // Deleting the old card also deleted its child widgets and took it out of the body layout; on
    // the first call the pointer is null and nothing happens.
    m_card = new QFrame(body());
    m_card->setObjectName(QStringLiteral("TimelineDetailCard"));
    m_card->setProperty("card", true);
    auto* layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(24, 22, 24, 24);
    layout->setSpacing(14);

    QLabel* title = paragraph(m_row.title, m_card);
    title->setProperty("textStyle", QStringLiteral("headline"));
    layout->addWidget(title);

    auto* facts = new QWidget(m_card);
    auto* flow = new FlowLayout(facts);
    if (m_row.contactEnded)
        flow->addWidget(fact(QStringLiteral("block"), redAccent, QStringLiteral("\u26D4 ") + shownPersonLabel(m_row.personName), facts));
    else
        flow->addWidget(fact(QStringLiteral("person"), QColor(), shownPersonLabel(m_row.personName), facts));
    // A timestamp that cannot be parsed leaves the chip's text empty. Otherwise the first ten
    // characters of the ISO form are the day: "2024-03-09T14:05:00" becomes "2024-03-09".
    const std::optional<QDateTime> date = parseLocalTimestamp(m_row.happenedAt);
    flow->addWidget(fact(QStringLiteral("calendar_today"), QColor(), date ? date->toString(Qt::ISODate).left(10) : QString(), facts));
    flow->addWidget(fact(QStringLiteral("sell"), QColor(), eventTypeText(m_row.typeName), facts));
    if (m_row.rating)
        flow->addWidget(fact(QStringLiteral("star"), amber, localizedText(ratingScoreText(*m_row.rating)), facts));
    layout->addWidget(facts);

    // A missing description and one of nothing but white space are treated alike: neither gets a
    // heading.
    const QString description = m_row.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        layout->addSpacing(6);
        layout->addWidget(heading(QStringLiteral("Beschreibung"), m_card));
        layout->addWidget(paragraph(description, m_card));
    }

    const QStringList tags = tagChipTexts(m_row.tagNames);
    if (!tags.isEmpty()) {
        layout->addSpacing(6);
        layout->addWidget(heading(QStringLiteral("Tags"), m_card));
        auto* chips = new QWidget(m_card);
        auto* chipFlow = new FlowLayout(chips, 6, 6);
        for (const QString& tag : tags) {
            auto* chip = new TimelineChip(TimelineChip::Kind::Label, chips);
            chip->setCompact(true);
            chip->setText(shownReferenceName(tag));
            chipFlow->addWidget(chip);
        }
        layout->addWidget(chips);
    }
    // Position 0 puts the card before the stretch, which would otherwise push it down.
    bodyLayout()->insertWidget(0, m_card);
}

} // namespace lorvane
