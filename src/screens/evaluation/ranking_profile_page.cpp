/*
 * Fetches one person's profile through a background query and turns it into a column of read-only
 * cards. When the result arrives, load() throws away the previous dossier and then either shows
 * the placeholder or has buildDossier() stack the cards that the free functions make. Those
 * functions dereference data.person without a check, so they may run only after load() has found a
 * person. Widgets are created under the parent passed in, so deleting the dossier removes the
 * cards with it. The lists are shown in the order in which they arrive; nothing is sorted here.
 */
#include "screens/evaluation/ranking_profile_page.h"

#include "app/app_shell.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/measured_label.h"
#include "data/app_database.h"
#include "data/values/number_text.h"
#include "data/values/timestamp.h"
#include "screens/widgets/flow_layout.h"
#include "screens/overview/overview_widgets.h"
#include "screens/evaluation/ranking_profile_sections.h"
#include "screens/timeline/event_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// The same for each rating row: the bars line up under each other as long as the value beside them
// fits its minimum width.
constexpr int ratingBarWidth = 120;
// Stands in the header facts for a rank or a score that is missing.
const QString noValue = QStringLiteral("–");

// Missing text and text of nothing but whitespace count as the same. The test for a missing value
// comes first because the second half dereferences the optional.
bool isBlank(const std::optional<QString>& text)
{
    return !text || text->trimmed().isEmpty();
}

// For texts that come from data: plain text format keeps a name such as "<b>Anna</b>" literal
// instead of letting the label detect markup.
QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new MeasuredLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Notes as typed, in a relaxed line height; never read as markup.
QLabel* notesLabel(const QString& text, QWidget* parent)
{
    // Escape first, then turn line breaks into tags; the other way round the inserted tags would
    // be escaped too. "a<b", a line break and "c" become "a&lt;b<br>c".
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // Rich text is used only for the line height, which a plain text label has no setting for.
    auto* label = new MeasuredLabel(QStringLiteral("<p style=\"line-height:150%\">") + escaped + QStringLiteral("</p>"), parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Rank, score and status are each optional and have their own fallback, so a person without any of
// them still gets a complete header.
QWidget* header(const RankingProfileData& data, QWidget* parent)
{
    const Person& person = *data.person;
    auto* card = new ProfileHeaderCard(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 26, 24, 22);
    column->setSpacing(12);
    // A person without a picture passes an empty path, for which ProfileAvatar paints the initial.
    column->addWidget(new ProfileAvatar(person.profileImage.value_or(QString()), personInitial(person), card), 0, Qt::AlignHCenter);

    auto* name = new MeasuredLabel(shownPersonLabel(person), card);
    name->setObjectName(QStringLiteral("ProfileName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignHCenter);
    name->setProperty("textStyle", QStringLiteral("headline"));
    column->addWidget(name);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // Equal stretches before and after the chips keep them centred, with or without the favourite
    // chip.
    chips->addStretch(1);
    chips->addWidget(new ProfileChip(person.statusName ? shownReferenceName(*person.statusName) : localizedText(QStringLiteral("Ohne Status")),
                                     QStringLiteral("flag"), card));
    if (person.favorite)
        chips->addWidget(new ProfileChip(localizedText(QStringLiteral("⭐ Favorit")), QString(), card));
    chips->addStretch(1);
    column->addLayout(chips);

    auto* facts = new QHBoxLayout;
    facts->setSpacing(12);
    // The number is filled in before localizedText() runs, so the lookup receives "🏆 Platz 3" and
    // not the pattern with its placeholder. The stretch of 1 on each of the three facts shares the
    // width among them.
    facts->addWidget(profileFact(localizedText(QStringLiteral("Ranking")),
                                 data.rank ? localizedText(QStringLiteral("🏆 Platz %1").arg(*data.rank)) : noValue,
                                 QStringLiteral("emoji_events"), card), 1);
    facts->addWidget(profileFact(localizedText(QStringLiteral("Gesamtwertung")), person.score ? oneDecimalText(*person.score) : noValue,
                                 QStringLiteral("star"), card), 1);
    // Counts the same list that timeline() shows, so the number matches the entries further down.
    facts->addWidget(profileFact(localizedText(QStringLiteral("Begegnungen")), QString::number(data.events.size()),
                                 QStringLiteral("favorite"), card), 1);
    column->addLayout(facts);
    return card;
}

// These three rows are present in every dossier; a missing value is replaced by a text, so the
// card keeps its shape.
ProfileReadSection* profileFacts(const RankingProfileData& data, QWidget* parent)
{
    const Person& person = *data.person;
    auto* section = new ProfileReadSection(QStringLiteral("Profilinformationen"), QStringLiteral("person"), parent);
    // Blankness is tested on the trimmed text, but a location that passes is shown exactly as
    // stored.
    section->content()->addWidget(profileReadRow(QStringLiteral("place"), localizedText(QStringLiteral("Ort")),
                                                 isBlank(person.location) ? localizedText(QStringLiteral("Nicht hinterlegt")) : *person.location,
                                                 section));
    section->content()->addWidget(profileReadRow(QStringLiteral("event_available"), localizedText(QStringLiteral("Gelistet seit")),
                                                 person.createdAt.isEmpty() ? localizedText(QStringLiteral("Unbekannt"))
                                                                            : datePart(person.createdAt),
                                                 section));
    // Takes the first event as the latest one, which holds only while the store delivers events
    // newest first. The test for an empty list has to stay in front of first().
    section->content()->addWidget(profileReadRow(QStringLiteral("history"), localizedText(QStringLiteral("Letzte Begegnung")),
                                                 data.events.isEmpty() ? localizedText(QStringLiteral("Noch kein Eintrag"))
                                                                       : datePart(data.events.first().happenedAt),
                                                 section));
    return section;
}

// Has no "nothing here" line of its own: buildDossier() adds this card only for an ended contact
// or at least one negative event, and both can appear together.
ProfileReadSection* endedContact(const RankingProfileData& data, QWidget* parent)
{
    auto* section = new ProfileReadSection(QStringLiteral("Kontakt beendet & negative Ereignisse"), QStringLiteral("block"), parent);
    if (data.person->contactEnded) {
        QLabel* line = wrappedLabel(localizedText(QStringLiteral("⛔ Kontakt beendet – nicht mehr relevant für neue Matches.")), section);
        line->setObjectName(QStringLiteral("ContactEndedLine"));
        line->setProperty("error", true);
        // Changes a copy of the label's own font, so the family and weight stay as they were and
        // only the size differs.
        QFont font = line->font();
        font.setPixelSize(14);
        line->setFont(font);
        section->content()->addWidget(line);
    }
    for (const NegativeEvent& event : data.negativeEvents)
        section->content()->addWidget(profileTitledText(event.title, event.content, section));
    return section;
}

// Without tags the section returns early with its muted line, and no chip container is made.
ProfileReadSection* tags(const RankingProfileData& data, QWidget* parent)
{
    auto* section = new ProfileReadSection(QStringLiteral("Tags"), QStringLiteral("sell"), parent);
    if (data.tags.isEmpty()) {
        section->addText(localizedText(QStringLiteral("Keine Tags zugeordnet.")));
        return section;
    }
    // The flow layout needs a widget of its own to arrange, since the section itself already has a
    // column layout. Chips that no longer fit the width move to the next line.
    auto* chips = new QWidget(section);
    auto* flow = new FlowLayout(chips, 8, 8);
    for (const Tag& tag : data.tags)
        flow->addWidget(new ProfileChip(shownReferenceName(tag.name), QString(), chips));
    section->content()->addWidget(chips);
    return section;
}

// Only whitespace at both ends is trimmed; line breaks inside the notes survive and are kept by
// notesLabel().
ProfileReadSection* notes(const RankingProfileData& data, QWidget* parent)
{
    auto* section = new ProfileReadSection(QStringLiteral("Notizen"), QStringLiteral("notes"), parent);
    if (isBlank(data.person->notes))
        section->addText(localizedText(QStringLiteral("Keine privaten Notizen hinterlegt.")));
    else
        section->content()->addWidget(notesLabel(data.person->notes->trimmed(), section));
    return section;
}

// buildDossier() leaves this card out while insiders are switched off, so the fallback line means
// that they are enabled but none has been entered.
ProfileReadSection* insiders(const RankingProfileData& data, QWidget* parent)
{
    auto* section = new ProfileReadSection(QStringLiteral("Persönliche Insider"), QStringLiteral("lightbulb"), parent);
    if (data.personalInsiders.isEmpty())
        section->addText(localizedText(QStringLiteral("Keine persönlichen Insider hinterlegt.")));
    for (const PersonalInsider& insider : data.personalInsiders)
        section->content()->addWidget(profileTitledText(insider.title, insider.content, section));
    return section;
}

// Categories without a value are skipped. The flag is needed because the list can hold categories
// and still yield no row, in which case the fallback text appears.
ProfileReadSection* ratings(const RankingProfileData& data, QWidget* parent)
{
    auto* section = new ProfileReadSection(QStringLiteral("Bewertungen"), QStringLiteral("star_rate"), parent);
    bool any = false;
    for (const CategoryRating& rating : data.ratings) {
        if (!rating.value)
            continue;
        any = true;
        auto* row = new QWidget(section);
        row->setObjectName(QStringLiteral("RatingRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto* name = wrappedLabel(shownReferenceName(rating.name), row);
        line->addWidget(name, 1);
        // The bar measures from the lower end of the scale, not from zero: on a scale from 1 to 5
        // a rating of 4 gives (4 - 1) / 4 = 0.75. The span is tested for 0 below, before it is
        // used as a divisor.
        const double span = rating.maxValue - rating.minValue;
        // A scale without width has no meaningful position: the bar stays empty.
        auto* bar = new ValueBar(8, row);
        bar->setFraction(span == 0 ? 0.0 : (*rating.value - rating.minValue) / span);
        bar->setFixedWidth(ratingBarWidth);
        line->addWidget(bar);
        auto* value = new QLabel(oneDecimalText(*rating.value), row);
        value->setObjectName(QStringLiteral("RatingValue"));
        // Reserves room and aligns right, so that "7.0" and "10.0" end at the same edge and the
        // bars before them do not shift.
        value->setMinimumWidth(40);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(value);
        section->content()->addWidget(row);
    }
    if (!any)
        section->addText(localizedText(QStringLiteral("Noch keine Einzelbewertungen vorhanden.")));
    return section;
}

// Only built when a field has a value that is not blank.
ProfileReadSection* additionalFields(const RankingProfileData& data, QWidget* parent)
{
    // Created at the first field that has a value. With none it stays null, which tells
    // buildDossier() to add no card.
    ProfileReadSection* section = nullptr;
    for (const CustomField& field : data.customFields) {
        // A field without an entry yields an empty string here and is skipped like a blank one.
        // Rows follow the order of customFields, and the value is shown untrimmed.
        const QString value = data.customValues.value(field.id);
        if (value.trimmed().isEmpty())
            continue;
        if (!section)
            section = new ProfileReadSection(QStringLiteral("Zusätzliche Angaben"), QStringLiteral("tune"), parent);
        section->content()->addWidget(profileReadRow(QStringLiteral("label"), shownReferenceName(field.name), value, section));
    }
    return section;
}

// The line below each goal's title is its status, followed by " · " and the category when the goal
// has one.
ProfileReadSection* goals(const RankingProfileData& data, QWidget* parent)
{
    auto* section = new ProfileReadSection(QStringLiteral("Verknüpfte Lorvane-Ziele"), QStringLiteral("flag"), parent);
    if (data.goals.isEmpty())
        section->addText(localizedText(QStringLiteral("Diese Person ist noch mit keinem Lorvane-Ziel verknüpft.")));
    for (const LorvaneGoal& goal : data.goals) {
        QString status = localizedText(lorvaneStatusText(goal));
        if (goal.categoryName)
            status += QStringLiteral(" · ") + shownReferenceName(*goal.categoryName);
        section->content()->addWidget(profileTitledText(goal.title, status, section, QStringLiteral("checklist")));
    }
    return section;
}

// One event as a day chip with the title and a detail line beside it.
QWidget* timelineEntry(const Event& event, QWidget* parent)
{
    auto* entry = new QWidget(parent);
    entry->setObjectName(QStringLiteral("TimelineEntry"));
    auto* line = new QHBoxLayout(entry);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    // A timestamp that cannot be parsed costs the entry only its day number: the chip shows a dash
    // and the rest is built as usual.
    const std::optional<QDateTime> happened = parseLocalTimestamp(event.happenedAt);
    auto* day = new ProfileChip(happened ? QString::number(happened->date().day()) : QStringLiteral("–"), QString(), entry);
    day->setObjectName(QStringLiteral("EventDay"));
    day->setFixedSize(34, 34);
    line->addWidget(day, 0, Qt::AlignTop);
    // Joins type and date; a rated event also gets its stars, so a rating of 4 appends " · ★ 4/5".
    QString detail = eventTypeText(event.typeName) + QStringLiteral(" · ") + datePart(event.happenedAt);
    if (event.rating)
        detail += QStringLiteral(" · ★ %1/5").arg(*event.rating);
    line->addWidget(profileTitledText(event.title, detail, entry), 1);
    return entry;
}

// Keeps the order of data.events, the same order from which profileFacts() takes the last
// encounter.
ProfileReadSection* timeline(const RankingProfileData& data, QWidget* parent)
{
    auto* section = new ProfileReadSection(QStringLiteral("Timeline"), QStringLiteral("timeline"), parent);
    if (data.events.isEmpty())
        section->addText(localizedText(QStringLiteral("Noch keine Timeline-Einträge vorhanden.")));
    for (const Event& event : data.events)
        section->content()->addWidget(timelineEntry(event, section));
    return section;
}

// Unanswered questions are left out, so the fallback line also appears when questions exist but
// none has an answer with text.
ProfileReadSection* interview(const RankingProfileData& data, QWidget* parent)
{
    auto* section = new ProfileReadSection(QStringLiteral("Interview"), QStringLiteral("forum"), parent);
    bool any = false;
    for (const InterviewAnswer& answer : data.interviewAnswers) {
        if (!answer.hasText())
            continue;
        any = true;
        // Relies on the hasText() test above: the optional answer is dereferenced here without
        // another check.
        section->content()->addWidget(profileTitledText(shownReferenceName(answer.question), answer.answer->trimmed(), section));
    }
    if (!any)
        section->addText(localizedText(QStringLiteral("Noch keine Interview-Antworten hinterlegt.")));
    return section;
}

} // namespace

// The placeholder is made once, starts hidden and lives as long as the page, while the dossier is
// replaced on every load.
RankingProfilePage::RankingProfilePage(AppShell& shell, QString personId)
    : Page(QStringLiteral("Ranking-Profil"), QString(), Body::Scrolling), m_shell(shell), m_personId(std::move(personId))
{
    setObjectName(QStringLiteral("RankingProfilePage"));
    bodyLayout()->setSpacing(0);
    m_unavailable = new Empty(QStringLiteral("person_off"), QStringLiteral("Dieses Profil ist nicht mehr verfügbar."), body());
    m_unavailable->setObjectName(QStringLiteral("ProfileUnavailable"));
    m_unavailable->hide();
    bodyLayout()->addWidget(m_unavailable, 1);
}

// Asks for the widget's own hidden flag, since isVisible() would also be false while the page
// itself is not on screen.
bool RankingProfilePage::showsUnavailable() const
{
    return !m_unavailable->isHidden();
}

// Reads the titles from the widgets that were really built, so cards that were left out are
// missing here too. Direct children come in the order of creation, which is the order in
// buildDossier(). The list is empty before the first load and for an unavailable person.
QStringList RankingProfilePage::sectionTitles() const
{
    QStringList titles;
    if (!m_shown)
        return titles;
    for (const ProfileReadSection* section : m_shown->findChildren<ProfileReadSection*>(QString(), Qt::FindDirectChildrenOnly))
        titles.append(section->germanTitle());
    return titles;
}

void RankingProfilePage::load()
{
    // The query captures a copy of the id and not the page, so it touches no page state while it
    // runs. The second function works on widgets and uses the finished result.
    loadInBackground(m_shell.store(), [personId = m_personId](AppDatabase& store) { return store.rankingProfile(personId); },
                     [this](const RankingProfileData& data) {
                         // The dossier holds nothing interactive, so it can go at once.
                         delete m_shown;
                         // Must be cleared before the early return below, or sectionTitles() and
                         // the next load would use a deleted widget.
                         m_shown = nullptr;
                         // Set in both directions, so the placeholder disappears again if a later
                         // load finds the person.
                         m_unavailable->setVisible(!data.person);
                         if (!data.person)
                             return;
                         m_shown = buildDossier(data);
                         // Position 0 keeps the dossier in front of the placeholder, which remains
                         // in the layout.
                         bodyLayout()->insertWidget(0, m_shown);
                     });
}

// Needs data.person to be set. The order of the calls is the order of the cards on screen, and
// also the one that sectionTitles() reports.
QWidget* RankingProfilePage::buildDossier(const RankingProfileData& data)
{
    auto* dossier = new QWidget(body());
    dossier->setObjectName(QStringLiteral("Dossier"));
    auto* column = new QVBoxLayout(dossier);
    column->setContentsMargins(0, 0, 12, 24);
    column->setSpacing(14);
    column->addWidget(header(data, dossier));
    column->addWidget(profileFacts(data, dossier));
    if (data.person->contactEnded || !data.negativeEvents.isEmpty())
        column->addWidget(endedContact(data, dossier));
    column->addWidget(tags(data, dossier));
    column->addWidget(notes(data, dossier));
    if (data.personalInsidersEnabled)
        column->addWidget(insiders(data, dossier));
    column->addWidget(ratings(data, dossier));
    // additionalFields() decides for itself whether there is a card, hence the test of its result
    // instead of a condition on the data.
    if (ProfileReadSection* fields = additionalFields(data, dossier))
        column->addWidget(fields);
    column->addWidget(goals(data, dossier));
    column->addWidget(timeline(data, dossier));
    column->addWidget(interview(data, dossier));
    // Takes up surplus height, so a short dossier keeps its cards at the top instead of stretching
    // them.
    column->addStretch(1);
    return dossier;
}

} // namespace lorvane
