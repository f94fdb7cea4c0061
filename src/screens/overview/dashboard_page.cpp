/*
 * Builds the widgets of the start page once and refills them on each load. The constructor lays
 * out the tiles and five sections, and addSection() and addRows() make the parts that the sections
 * share. load() asks the store for the counts, turns persons, goals and timeline into one set of
 * figures, and writes them into the widgets by index, so the order of creation and the order of
 * filling must agree. In privacy mode it stops after the tiles and leaves the sections hidden.
 */
#include "screens/overview/dashboard_page.h"

#include "app/app_shell.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "data/clock.h"
#include "data/values/number_text.h"
#include "data/overview/overview_figures.h"
#include "screens/widgets/flow_layout.h"
#include "screens/overview/overview_widgets.h"
#include "screens/overview/responsive_columns.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Shown in place of each tile's number in privacy mode.
const QString hidden = QStringLiteral("\u2014");
// The number of rows made for each list section. load() fills rows by index without checking, so
// the ranking, the goals and the events among the figures must not hold more entries than this.
constexpr int listedRows = 3;

// The label is set to plain text because QLabel otherwise guesses the format and would render text
// that looks like markup.
QLabel* textLabel(QWidget* parent, const char* style = nullptr, bool muted = false)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (style)
        label->setProperty("textStyle", QString::fromLatin1(style));
    if (muted)
        label->setProperty("muted", true);
    return label;
}

} // namespace

DashboardPage::DashboardPage(AppShell& shell)
    : Page(QStringLiteral("Dein Überblick"), QStringLiteral("Gedächtnis war gestern. Datenbank ist heute."), Page::Body::Scrolling),
      m_shell(shell)
{
    setObjectName(QStringLiteral("DashboardPage"));
    QVBoxLayout* layout = bodyLayout();
    layout->setSpacing(28);

    auto* tiles = new QWidget(body());
    auto* tileGrid = new FlowLayout(tiles, 14, 14);
    tileGrid->setEvenColumns(MetricTile::minimumTileWidth);
    // The order is tied to tileKeys and tileLabels in load(): the tile made second, with the
    // timeline icon, gets the count for "events". A new tile needs an entry at the same place in
    // all three lists.
    for (const char* icon : {"people", "timeline", "star", "flag"}) {
        auto* tile = new MetricTile(QString::fromLatin1(icon), tiles);
        tileGrid->addWidget(tile);
        m_tiles.append(tile);
    }
    layout->addWidget(tiles);

    m_details = new ResponsiveColumns(860, body());

    m_quickCheck = addSection(0, QStringLiteral("QuickCheck"));
    auto* checks = new QWidget(m_quickCheck.card);
    auto* checkGrid = new FlowLayout(checks, 16, 16);
    checkGrid->setEvenColumns(170);
    // load() addresses these lines by number, so the order matters: 0 is the rated profiles, 5 the
    // ended contacts.
    for (const char* icon : {"star_rate", "location_off", "flag", "event_busy", "label_off", "block"}) {
        auto* line = new FigureLine(QString::fromLatin1(icon), checks);
        checkGrid->addWidget(line);
        m_checks.append(line);
    }
    m_quickCheck.rows->addWidget(checks);

    m_activity = addSection(0, QStringLiteral("Activity"));
    // These three rows have fixed meanings in load() and are always shown. Their number is
    // independent of listedRows, though it is the same.
    for (int i = 0; i < 3; ++i) {
        auto* row = new ValueRow(m_activity.card);
        m_activity.rows->addWidget(row);
        m_activityRows.append(row);
    }

    m_ranking = addSection(1, QStringLiteral("TopRanking"), QStringLiteral("Noch keine Bewertungen vorhanden."));
    // The function runs once per row, so m_scores[i] is the label at the right of
    // m_rankingRows[i]. The label is made without a parent and gets one when TwoLineRow takes it
    // in.
    m_rankingRows = addRows(m_ranking, [this] {
        QLabel* score = textLabel(nullptr, "title");
        m_scores.append(score);
        return score;
    });

    m_goals = addSection(1, QStringLiteral("NewestGoals"), QStringLiteral("Noch keine Ziele angelegt."));
    m_goalRows = addRows(m_goals, [this] {
        auto* bar = new ValueBar(6);
        // The fixed width overrides the bar's expanding policy, which leaves the rest of the row
        // to the title and the caption.
        bar->setFixedWidth(70);
        m_goalBars.append(bar);
        return bar;
    });

    // Last in one column; below the activity when there are two.
    m_latestEvents = addSection(0, QStringLiteral("LatestEvents"), QStringLiteral("Noch keine Timeline-Einträge."));
    // A null trailing widget is allowed; these rows then consist of the two text lines alone.
    m_eventRows = addRows(m_latestEvents, [] { return nullptr; });

    layout->addWidget(m_details);
    layout->addStretch(1);
}

QWidget* DashboardPage::details() const
{
    return m_details;
}

// Returns the parts that load() refills later. The heading has no text yet, and parts.empty stays
// null when no emptyText is given, as with the quick check and the activity.
DashboardPage::Section DashboardPage::addSection(int wideColumn, const QString& objectName, const QString& emptyText)
{
    auto* section = new QWidget;
    section->setObjectName(objectName);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    Section parts;
    parts.heading = sectionHeading(section);
    layout->addWidget(parts.heading);
    parts.card = card(parts.rows, 14, section);
    layout->addWidget(parts.card);
    if (!emptyText.isEmpty()) {
        parts.empty = textLabel(parts.card, nullptr, true);
        // The object name keeps the German source text, and showRows() reads it back to localize
        // it on each load. Giving the label another name would change the text on screen.
        parts.empty->setObjectName(emptyText);
        parts.empty->setWordWrap(true);
        parts.rows->addWidget(parts.empty);
    }
    m_details->addSection(section, wideColumn);
    return parts;
}

// Calls trailing once for each row, in row order; the callers rely on this to keep their own lists
// in step with the rows.
QList<TwoLineRow*> DashboardPage::addRows(Section& section, const std::function<QWidget*()>& trailing)
{
    QList<TwoLineRow*> rows;
    for (int i = 0; i < listedRows; ++i) {
        auto* row = new TwoLineRow(trailing(), section.card);
        section.rows->addWidget(row);
        rows.append(row);
    }
    return rows;
}

// Surplus rows are hidden, not deleted. With shown = 2 the first two rows stay, the third
// disappears and the empty text is hidden; with 0 only the empty text is left. The section must
// have been made with an emptyText, since section.empty is used without a check.
void DashboardPage::showRows(const Section& section, const QList<TwoLineRow*>& rows, qsizetype shown)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i]->setVisible(i < shown);
    section.empty->setText(localizedText(section.empty->objectName()));
    section.empty->setVisible(shown == 0);
}

void DashboardPage::load()
{
    const bool privacy = m_shell.privacyMode();
    setTitle(privacy ? QStringLiteral("Willkommen") : QStringLiteral("Dein Überblick"));
    setSubtitle(privacy ? QStringLiteral("Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet.")
                        : QStringLiteral("Gedächtnis war gestern. Datenbank ist heute."));

    static const char* const tileKeys[] = {"persons", "events", "favorites", "goals"};
    static const char* const tileLabels[] = {"Personen", "Begegnungen", "Favoriten", "Ziele erreicht"};
    // Privacy mode reads nothing: the tiles only show that something is hidden.
    const QHash<QString, int> counts = privacy ? QHash<QString, int>() : m_shell.store().dashboard();
    // A key missing from the counts reads as 0, so a tile never stays blank.
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setTexts(localizedText(QString::fromUtf8(tileLabels[i])),
                             privacy ? hidden : QString::number(counts.value(QString::fromLatin1(tileKeys[i]))));
    }
    // What follows fills only widgets inside m_details, so privacy mode can return here without
    // reading persons, goals or events.
    m_details->setVisible(!privacy);
    if (privacy)
        return;

    AppDatabase& store = m_shell.store();
    const DashboardFigures figures = dashboardFigures(store.overviewPersons(), store.lorvane(), store.timelineDigest(listedRows));

    m_quickCheck.heading->setText(localizedText(QStringLiteral("Schnellcheck")));
    m_checks[0]->setTexts(localizedText(QStringLiteral("Profile bewertet")),
                          QStringLiteral("%1 / %2").arg(figures.ratedPersons).arg(figures.persons));
    // The third argument turns the icon to the warning tone. A count of 0 keeps the normal one, so
    // the line draws attention only when a place is missing.
    m_checks[1]->setTexts(localizedText(QStringLiteral("ohne Ort")), QString::number(figures.withoutPlace), figures.withoutPlace > 0);
    m_checks[2]->setTexts(localizedText(QStringLiteral("offene Ziele")), QString::number(figures.openGoals));
    m_checks[3]->setTexts(localizedText(QStringLiteral("ohne Timeline")), QString::number(figures.withoutTimeline),
                          figures.withoutTimeline > 0);
    // The warning can be a constant here and for the ended contacts, because the line is visible
    // only while its count is above 0.
    m_checks[4]->setTexts(localizedText(QStringLiteral("ohne Status")), QString::number(figures.withoutStatus), true);
    m_checks[4]->setVisible(figures.withoutStatus > 0);
    m_checks[5]->setTexts(localizedText(QStringLiteral("Kontakt beendet")), QString::number(figures.contactEnded), true);
    m_checks[5]->setVisible(figures.contactEnded > 0);

    m_activity.heading->setText(localizedText(QStringLiteral("Aktivität auf einen Blick")));
    m_activityRows[0]->setTexts(localizedText(QStringLiteral("Begegnungen diesen Monat")), QString::number(figures.eventsThisMonth));
    m_activityRows[1]->setTexts(localizedText(QStringLiteral("Ø Ereignisbewertung")), oneDecimalOrDash(figures.averageEventRating));
    // newestPerson is empty when there is nobody to show, and the row then says so. Otherwise it
    // reads as the person's label, a middle dot and the date of creation.
    m_activityRows[2]->setTexts(localizedText(QStringLiteral("Zuletzt gelistet")),
                                figures.newestPerson ? shownPersonLabel(personLabel(*figures.newestPerson)) + QStringLiteral(" \u00B7 ")
                                                           + datePart(figures.newestPerson->createdAt)
                                                     : localizedText(QStringLiteral("Noch keine Person angelegt.")));

    m_ranking.heading->setText(localizedText(QStringLiteral("Top-Ranking")));
    for (qsizetype i = 0; i < figures.topRated.size(); ++i) {
        const Person& person = figures.topRated[i];
        // An empty caption makes the row hide its second line, so only ended contacts take up two
        // lines.
        m_rankingRows[i]->setTexts(shownPersonLabel(personLabel(person)),
                                   person.contactEnded ? localizedText(QStringLiteral("⛔ Kontakt beendet · nicht mehr relevant")) : QString());
        // Relies on each person in topRated having a score, since the optional is read directly.
        m_scores[i]->setText(oneDecimalText(*person.score));
    }
    showRows(m_ranking, m_rankingRows, figures.topRated.size());

    m_goals.heading->setText(localizedText(QStringLiteral("Aktuelles Lorvane")));
    for (qsizetype i = 0; i < figures.newestGoals.size(); ++i) {
        const LorvaneGoal& goal = figures.newestGoals[i];
        m_goalRows[i]->setTexts(goal.title, localizedText(lorvaneStatusText(goal)));
        // Progress counts in percent and the bar in fractions: 45 becomes 0.45. The bar limits
        // anything outside 0 to 1 itself.
        m_goalBars[i]->setFraction(goal.progress / 100.0);
    }
    showRows(m_goals, m_goalRows, figures.newestGoals.size());

    m_latestEvents.heading->setText(localizedText(QStringLiteral("Letzte Aktivität")));
    for (qsizetype i = 0; i < figures.latestEvents.size(); ++i) {
        const Event& event = figures.latestEvents[i];
        // The ended mark goes in front of the name, so it stays readable when the row cuts a long
        // caption at its right end.
        const QString ended = event.contactEnded
            ? QStringLiteral("\u26D4 ") + localizedText(QStringLiteral("Kontakt beendet")) + QStringLiteral(" \u00B7 ")
            : QString();
        m_eventRows[i]->setTexts(event.title, ended + shownPersonLabel(event.personName) + QStringLiteral(" \u00B7 ") + datePart(event.happenedAt));
    }
    showRows(m_latestEvents, m_eventRows, figures.latestEvents.size());
}

} // namespace lorvane
